! Reference listings of the plate model, written with a reference Fortran
! compiler from the FORMATs of the model's description and the values of
! the test models typed in: the echo of echo.dat, the diagnoses of
! diag1.dat and diag2.dat with their post-disaster listings, the step and
! iteration lines of a plate that does not move, and the step results of
! one element with chosen displacements and recovery products.  It is the
! oracle of tests/platecap/test_listings.cpp; make_plate_ref.sh runs it.
program plate_ref
  implicit none
  call echo_ref()
  call diag1_ref()
  call diag2_ref()
  call steps_ref(0.3d0, 'steps_03.log')
  call steps_ref(0.25d0, 'steps_025.log')
  call steps_ref(0.1d0, 'steps_01.log')
  call results_ref()
contains

  subroutine counts(u, np, ne, nv, nn, nm, ng, c2, dt, ti, te, dm, mx)
    integer, intent(in) :: u, np, ne, nv, nn, nm, ng, c2(7), mx
    real(8), intent(in) :: dt, ti, te, dm
    write(u, "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,4X," // &
      "' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,4X," // &
      "' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)") np, ne, nv, 1, 0, nn, 6, nm, 3, ng, 2, 8, 6*nn
    write(u, "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,4X," // &
      "' NCSTI =',I4,' NCTSTI =',I4)") c2
    write(u, "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X," // &
      "' MAXITER =',I5)") dt, ti, te, dm, mx
  end subroutine

  subroutine title(u, t)
    integer, intent(in) :: u
    character(*), intent(in) :: t
    character(72) :: s
    s = t
    write(u, '(12A6)') s(1:6), s(7:12), s(13:18), s(19:24), s(25:30), s(31:36), s(37:42), &
      s(43:48), s(49:54), s(55:60), s(61:66), s(67:72)
  end subroutine

  subroutine card(u, t)
    integer, intent(in) :: u
    character(*), intent(in) :: t
    character(1) :: c(80)
    character(80) :: s
    integer :: i
    s = t
    do i = 1, 80
      c(i) = s(i:i)
    end do
    write(u, '(5X,80A1)') c
  end subroutine

  subroutine echo_ref()
    integer, parameter :: u = 20
    integer :: i
    real(8) :: x(6), y(6)
    x = (/ 0d0, 1d0, 2d0, 0d0, 1d0, 2d0 /)
    y = (/ 0d0, 0d0, 0d0, 1d0, 1d0, 1d0 /)
    open(u, file='echo.lst', status='replace')
    call title(u, 'ECHO OF A TWO-ELEMENT PLATE')
    call counts(u, 6, 2, 2, 4, 1, 2, (/ 1, 1, 1, 1, 1, 1, 1 /), 0.5d0, 0d0, 1d0, 0.1d0, 5)
    write(u, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')")
    write(u, '(12I8)') 22, 1, 2, 3, 6, 5
    write(u, '(12I8)') 21, 1, 1, 2, 5, 4
    write(u, "(/,/,'   NODAL POINT COORDINATES')")
    write(u, "('     NODE',10X,'X',12X,'Y')")
    do i = 1, 6
      write(u, '(1X,I8,3F13.4)') 100 + i, x(i), y(i)
    end do
    write(u, "(/,/,' RESTRAINED NODES')")
    write(u, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')")
    write(u, '(1X,I7,2X,6I1,6E13.5)') 101, 1, 1, 1, 1, 1, 1, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, '(1X,I7,2X,6I1,6E13.5)') 104, 1, 1, 1, 1, 1, 1, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, "(/,/,'  MATERIAL PROPERTIES')")
    write(u, "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')")
    write(u, '(1X,I5,7X,5E14.6)') 1, 2.0d5, 0.3d0, 0.1d0
    write(u, "(/,/,' NODAL LOADS')")
    write(u, "('    NODE,',6X,'     VALUES')")
    write(u, '(1X,I7,2X,6E13.5)') 103, 0d0, 0d0, -1.5d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' NODAL STIFFNESSES')")
    write(u, "('    NODE,',6X,'     VALUES')")
    write(u, '(1X,I7,2X,6E13.5)') 106, 0d0, 0d0, 100d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' DISTRIBUTED LOADS')")
    write(u, "('  ELEMENT',6X,'     VALUES')")
    write(u, '(1X,I7,2X,6E13.5)') 22, 0d0, 0d0, -2d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' DISTRIBUTED STIFFNESSES')")
    write(u, "('  ELEMENT',6X,'     VALUES')")
    write(u, '(1X,I7,2X,6E13.5)') 21, 0d0, 0d0, 10d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' CONCENTRATED LOADS')")
    write(u, "('     X        Y ',6X,'     VALUES')")
    write(u, '(1X,2F10.4,2X,6E13.5)') 1.5d0, 0.5d0, 0d0, 0d0, -3d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' CONCENTRATED STIFFNESSES')")
    write(u, "('     X        Y ',6X,'     VALUES')")
    write(u, '(1X,2F10.4,2X,6E13.5)') 0.5d0, 0.5d0, 0d0, 0d0, 50d0, 0d0, 0d0, 0d0
    write(u, "(/,/,' EDGE LOADS')")
    write(u, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')")
    write(u, '(3I8,2X,6E13.5)') 2, 2, 3, -1d0, -1d0, -1d0
    write(u, "(/,/,' EDGE STIFFNESS')")
    write(u, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')")
    write(u, '(3I8,2X,6E13.5)') 1, 1, 3, 5d0, 5d0, 5d0
    write(u, "(/,/,' CONCENTRATED TOTAL STIFFNESSES')")
    write(u, "('       X          Y ')")
    write(u, '(1X,2F10.4,2X,6E13.5)') 1.25d0, 0.75d0
    write(u, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)") 24
    close(u)
  end subroutine

  subroutine diag1_ref()
    integer :: k, u, e(3)
    e = (/ 6, 8, 10 /)
    open(20, file='diag1.lst', status='replace')
    open(21, file='diag1.log', status='replace')
    call title(20, 'COUNTS NO PLATE CAN HAVE')
    call counts(20, 6, 2, 2, 5, 0, 4, (/ 0, 0, 0, 0, 0, 0, 0 /), 0.5d0, 0d0, 1d0, 0.1d0, 5)
    do k = 1, 3
      do u = 21, 20, -1
        write(u, "(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)") e(k)
      end do
    end do
    write(20, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)")
    call card(20, '1 1 1 1 2 5 4')
    call card(20, '2 2 1 2 3 6 5')
    close(20)
    close(21)
  end subroutine

  subroutine diag2_ref()
    integer, parameter :: u = 20
    integer :: i
    real(8) :: x(8), y(8)
    x = (/ 0d0, 1d0, 2d0, 0d0, 1d0, 2d0, 0d0, 3d0 /)
    y = (/ 0d0, 0d0, 0d0, 1d0, 1d0, 1d0, 0d0, 3d0 /)
    open(u, file='diag2.lst', status='replace')
    call title(u, 'A MESH WITH FAULTS')
    call counts(u, 8, 2, 4, 4, 1, 2, (/ 0, 0, 0, 0, 0, 0, 0 /), 0.5d0, 0d0, 1d0, 0.1d0, 5)
    write(u, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')")
    write(u, '(12I8)') 1, 1, 1, 2, 5, 4
    write(u, '(12I8)') 2, 2, 2, 3, 6, 5
    write(u, "(/,/,'   NODAL POINT COORDINATES')")
    write(u, "('     NODE',10X,'X',12X,'Y')")
    do i = 1, 8
      write(u, '(1X,I8,3F13.4)') i, x(i), y(i)
    end do
    write(u, "(/,/,' RESTRAINED NODES')")
    write(u, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')")
    write(u, '(1X,I7,2X,6I1,6E13.5)') 1, 1, 1, 1, 1, 1, 1, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, '(1X,I7,2X,6I1,6E13.5)') 8, 1, 0, 0, 0, 0, 0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, '(1X,I7,2X,6I1,6E13.5)') 4, 0, 0, 0, 0, 0, 0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, '(1X,I7,2X,6I1,6E13.5)') 1, 0, 0, 1, 0, 0, 0, 0d0, 0d0, 0d0, 0d0, 0d0, 0d0
    write(u, "(/,/,'  MATERIAL PROPERTIES')")
    write(u, "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')")
    write(u, '(1X,I5,7X,5E14.6)') 1, 2.0d5, 0.3d0, 0.1d0
    write(u, "(/,' CHECK WHY NODE',I4,' NEVER APPEARS')") 7
    write(u, "(/,' CHECK WHY NODE',I4,' NEVER APPEARS')") 8
    write(u, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)") 24
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 13, 1
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 14, 1
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 18, 2
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 19, 1
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 20, 1
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 23, 1
    write(u, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)") 24, 1
    write(u, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)")
    call card(u, 'TRAILING LINE ONE')
    call card(u, '  TRAILING LINE TWO, INDENTED')
    close(u)
  end subroutine

  ! The log of a plate that does not move (every attempt converges at its
  ! second iteration) stepped from 0 to 1 with the increment dt.
  subroutine steps_ref(dt, name)
    real(8), intent(in) :: dt
    character(*), intent(in) :: name
    real(8) :: tcur, t, z
    integer :: kstep, it
    z = 0d0
    open(20, file=name, status='replace')
    tcur = 0d0 + dt
    kstep = 1
    do while (tcur <= 1d0)
      write(20, "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)") kstep, tcur, dt
      do it = 1, 2
        write(20, "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4,/,'      ',5X," // &
          "' ERR2 =',E11.4,' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)") it, z, z, z, z, z, z, z, z
      end do
      t = tcur + dt
      if (t > 1d0 .and. t - dt < 1d0) then
        tcur = 1d0
      else
        tcur = t
      end if
      kstep = kstep + 1
    end do
    close(20)
  end subroutine

  ! One 4-node element, two-point rule: chosen displacements and reactions,
  ! recovery products that give chosen resultants at the four points.
  subroutine results_ref()
    real(8) :: xn(4), yn(4), gx(4), gy(4), s(8, 4), str(8, 4), wgt(4), a(6, 4), rct(6, 4), w
    integer :: n, p, r, k, emx(8), emn(8), pmx(8), pmn(8)
    real(8) :: smx(8), smn(8)
    xn = (/ 0d0, 2d0, 2d0, 0d0 /)
    yn = (/ 0d0, 0d0, 1d0, 1d0 /)
    gx = (/ 0.4d0, 0.4d0, 1.6d0, 1.6d0 /)
    gy = (/ 0.2d0, 0.8d0, 0.2d0, 0.8d0 /)
    do p = 1, 4
      do r = 1, 8
        s(r, p) = (r * 1.5d0 - 4d0 * p) * 10d0**(r - 4)
      end do
    end do
    s(3, 2) = s(3, 1)
    do n = 1, 4
      do k = 1, 6
        a(k, n) = 1.25d-3 * (n * 7 - k * 3)
        rct(k, n) = -2.5d2 * (n - k)
      end do
    end do
    a(1, 1) = 1d0
    a(3, 1) = 1d0
    open(20, file='results.lst', status='replace')
    open(21, file='results.stp', status='replace')
    write(20, "('   STEP =',I5,'   TIME =',F10.4)") 1, 0.25d0
    write(20, "(/,' ',5X,'DISPLACEMENTS')")
    write(20, "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',7X,'Z-ROT')")
    do n = 1, 4
      write(20, '(I10,6E14.6)') n, a(:, n)
    end do
    write(20, "(/,' ',5X,'REACTIONS')")
    write(20, "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,'YZ-MOMENT',5X,'Z-MOMENT')")
    do n = 1, 4
      write(20, '(I10,6E14.6)') n, rct(:, n)
    end do
    write(20, "(/,10X,'STRESSES',/)")
    write(20, "(/,' ','G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X," // &
      "'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')")
    write(20, "(/,5X,'ELEMENT NO.=',I5)") 77
    str = 0d0
    wgt = 0d0
    do p = 1, 4
      write(20, '(I5,2F10.4,8E13.5)') p, gx(p), gy(p), s(:, p)
      do r = 1, 8
        if (p == 1 .or. s(r, p) > smx(r)) then
          smx(r) = s(r, p)
          emx(r) = 77
          pmx(r) = p
        end if
        if (p == 1 .or. s(r, p) < smn(r)) then
          smn(r) = s(r, p)
          emn(r) = 77
          pmn(r) = p
        end if
      end do
      do n = 1, 4
        w = 1d0 / ((xn(n) - gx(p)) * (xn(n) - gx(p)) + (yn(n) - gy(p)) * (yn(n) - gy(p)))
        do r = 1, 8
          str(r, n) = str(r, n) + w * s(r, p)
        end do
        wgt(n) = wgt(n) + w
      end do
    end do
    write(20, "(/,10X,'MAXIMUM STRESSES',/)")
    write(20, "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X," // &
      "'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')")
    write(20, '(10X,A6,9X,8E13.5)') 'STRESS', smx
    write(20, '(10X,A6,9X,I6,7I12)') 'ELEM. ', emx
    write(20, '(10X,A6,9X,I6,7I12)') 'IP    ', pmx
    write(20, "(/,10X,'MINIMUM STRESSES',/)")
    write(20, "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X," // &
      "'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')")
    write(20, '(10X,A6,9X,8E13.5)') 'STRESS', smn
    write(20, '(10X,A6,9X,I6,7I12)') 'ELEM. ', emn
    write(20, '(10X,A6,9X,I6,7I12)') 'IP    ', pmn
    write(21, "('STEP_DATA',/,'14')")
    write(21, "('UX UY UZ ROTX ROTY ROTZ ','SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ')")
    write(21, "('STEP',I8)") 1
    do n = 1, 4
      do r = 1, 8
        str(r, n) = str(r, n) / wgt(n)
      end do
      write(21, '(I5,15E12.4)') 200 + n, a(:, n), str(:, n)
    end do
    close(20)
    close(21)
  end subroutine
end program
