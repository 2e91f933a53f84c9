! Reference report blocks of the cap stiffness estimation and pushover,
! written with a reference Fortran compiler from the FORMATs and item
! layouts of their description, for six settings: pounds, kips and SI in
! the plane model and in space.  Each
! setting writes the stiffness heading, a point notation, the stiffness
! estimation of a flexibility case, the pushover heading, a flexibility
! point table and the equivalent stiffness matrix at the origin, on the
! files <setting>.u10, .u14, .u16, .u18 and .u24.  The inputs are the
! values that tests/stiffness/test_reference_texts.cpp gives (matrices as
! the test's piles and flexibility records make them, to 17 digits).
! make_reference.sh runs it.  A FORMAT that leaves its record open is
! written here with ADVANCE='NO'.
module stfprims
  use prims
  implicit none
  integer :: iunit, kips
  character(3) :: fl
  character(2) :: ll
contains
  real(8) function cvkip(x)
    real(8), intent(in) :: x
    cvkip = x
    if (iunit == 1 .and. kips == 1) cvkip = x / 1000d0
  end function
  real(8) function cvlb(x)
    real(8), intent(in) :: x
    cvlb = x
    if (iunit == 1 .and. kips == 1) cvlb = x * 1000d0
  end function
end module

module blocks
  use stfprims
  implicit none
contains
  ! heading of a stiffness estimation
  subroutine capstfhd(method, idim)
    integer, intent(in) :: method, idim
    integer :: u, i, n
    n = 6
    if (idim == 2) n = 3
    write(16, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(18, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(14, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(10, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    do u = 16, 18, 2
      if (method == 0) then
        write(u, "(5X,'- BASED ON TOTAL APPLIED LOAD  ')")
      else
        write(u, "(5X,'- BASED ON TARGET DEFLECTION   ')")
      end if
    end do
    do u = 16, 18, 2
      write(u, "(/,4X,'UNITS, LOAD AND DISP')")
      if (idim == 2) then
        write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X)") fl, fl, fl, '-', ll
        write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A3,6X)") ll, ll, 'RAD'
      else
        write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X)") &
          fl, fl, fl, fl, '-', ll, fl, '-', ll, fl, '-', ll
        write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A2,7X,6X,A3,6X,6X,A3,6X,6X,A3,6X)") &
          ll, ll, ll, 'RAD', 'RAD', 'RAD'
      end if
    end do
    do u = 16, 18, 2
      write(u, "(/,4X,'UNITS, STIFFNESS')")
      write(u, "(2X,'  DOF',6(I11,4X))") (i, i = 1, n)
      if (idim == 2) then
        do i = 1, 2
          write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)") i, fl, '/', ll, fl, '/', ll, fl, '/', 'RAD'
        end do
        write(u, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)") 3, fl, fl, fl, '-', ll, '/', 'RAD'
      else
        do i = 1, 3
          write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)") &
            i, fl, '/', ll, fl, '/', ll, fl, '/', ll, fl, '/', 'RAD', fl, '/', 'RAD', fl, '/', 'RAD'
        end do
        do i = 4, 6
          write(u, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") &
            i, fl, fl, fl, fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD'
        end do
      end if
    end do
  end subroutine

  subroutine targline(u, b, idim, comp, targ, lev)
    integer, intent(in) :: u, b, idim
    real(8), intent(in) :: comp, targ, lev(25)
    integer :: d
    logical :: lab
    if (lev(b + 1) == 0d0) return
    d = int(lev(b + 2))
    lab = .true.
    select case (d)
    case (1)
      write(u, "(5X,'  DISPLACEMENT X,')", advance='no')
    case (2)
      write(u, "(5X,'  DISPLACEMENT Y,')", advance='no')
    case (3)
      if (idim == 2) then
        write(u, "(5X,'      ROTATION Z,')", advance='no')
      else
        write(u, "(5X,'  DISPLACEMENT Z,')", advance='no')
      end if
    case (4)
      write(u, "(5X,'      ROTATION X,')", advance='no')
    case (5)
      write(u, "(5X,'      ROTATION Y,')", advance='no')
    case (6)
      write(u, "(5X,'      ROTATION Z,')", advance='no')
    case default
      lab = .false.
    end select
    if (lab) then
      write(u, "('  TARGET =')", advance='no')
      call wrreal(u, 13, 5, targ)
      if (d == 1 .or. d == 2 .or. (d == 3 .and. idim /= 2)) write(u, "(' ',A2)", advance='no') ll
    end if
    write(u, "(' , COMPUTED =')", advance='no')
    call wrreal(u, 13, 5, comp)
    if (d < 3 .or. (d == 3 .and. idim /= 2)) write(u, "(' ',A2)", advance='no') ll
    call wreol(u)
  end subroutine

  subroutine capdlout(b, idim, np, level, comp, targ, lev, load, disp)
    integer, intent(in) :: b, idim, np
    real(8), intent(in) :: level, comp, targ, lev(25), load(6), disp(6)
    integer :: n, i, u
    n = 6
    if (idim == 2) n = 3
    write(18, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") np, level
    write(14, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)") np, level
    call targline(16, b, idim, comp, targ, lev)
    call targline(18, b, idim, comp, targ, lev)
    write(14, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')")
    call wrblank(14, 7)
    do i = 1, n
      call wrreal(14, 18, 8, load(i))
      call wrblank(14, 5)
    end do
    call wreol(14)
    write(14, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')")
    call wrblank(14, 7)
    do i = 1, n
      call wrreal(14, 18, 8, disp(i))
      call wrblank(14, 5)
    end do
    call wreol(14)
    do u = 16, 18, 2
      write(u, "(2X,' LOAD')", advance='no')
      do i = 1, n
        call wrreal(u, 15, 5, cvkip(load(i)))
      end do
      call wreol(u)
      write(u, "(2X,' DISP')", advance='no')
      do i = 1, n
        call wrreal(u, 15, 5, disp(i))
      end do
      call wreol(u)
    end do
  end subroutine

  ! stiffness estimation of a flexibility case: K(6,6,level) after the
  ! inversion, flagged components per level
  subroutine capstfrs(diag, nl, nc, fac, k, nflag, flags)
    integer, intent(in) :: diag, nl, nc, nflag(nl), flags(6, nl)
    real(8), intent(in) :: fac(nl)
    real(8), intent(inout) :: k(6, 6, nl)
    integer :: u, i, j, d, f
    character(3) :: nm(6)
    character(2) :: sp(6)
    write(16, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(18, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(14, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    write(10, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')")
    do u = 16, 18, 2
      write(u, "(/,4X,'UNITS')")
      if (nc == 3 .and. diag /= 1) then
        write(u, "(5X,' DOF ',4X,7(I9,9X))") (i, i = 1, nc)
        do i = 1, 2
          write(u, "(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)") i, fl, '/', ll, fl, '/', ll, fl, '/', 'RAD'
        end do
        write(u, "(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)") 3, fl, fl, fl, '-', ll, '/', 'RAD'
      else if (nc == 3) then
        write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))") (i, i, i = 1, nc)
        write(u, "(18X,A3,A1,A2,12X,A3,A1,A2,10X,A3,A1,A2,A1,A3)") fl, '/', ll, fl, '/', ll, fl, '-', ll, '/', 'RAD'
      else if (diag /= 1) then
        write(u, "(2X,'  DOF',6(I11,4X))") (i, i = 1, nc)
        do i = 1, 3
          write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)") &
            i, fl, '/', ll, fl, '/', ll, fl, '/', ll, fl, '/', 'RAD', fl, '/', 'RAD', fl, '/', 'RAD'
        end do
        do i = 4, 6
          write(u, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") &
            i, fl, fl, fl, fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD'
        end do
      else
        write(u, "(2X,5X,6(9X,'K',I1,I1,3X))") (i, i, i = 1, nc)
        write(u, "(11X,3X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,7X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") &
          fl, '/', ll, fl, '/', ll, fl, '/', ll, fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD', fl, '-', ll, '/', 'RAD'
      end if
    end do
    do d = 1, nl
      write(16, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") d, fac(d)
      write(18, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)") d, fac(d)
      write(14, "(4X,'   N:',I5,'  FACTOR :',F10.4)") d, fac(d)
      if (nc /= 3) call nodecopy(k(:, :, d), nc)
      if (cvkip(1d0) < 0.1) then
        do f = 1, nflag(d)
          k(flags(f, d), flags(f, d), d) = k(flags(f, d), flags(f, d), d) * 1000d0
        end do
      end if
      if (diag == 1) then
        do u = 16, 18, 2
          if (nc == 3) then
            write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))") (i, i, i = 1, nc)
            write(u, "(5X,5X,2X)", advance='no')
            call wrblank(u, 12)
            do j = 1, nc
              call wrreal(u, 14, 5, cvkip(k(j, j, d)))
              call wrblank(u, 4)
            end do
          else
            write(u, "(2X,5X,6(9X,'K',I1,I1,3X))") (i, i, i = 1, nc)
            call wrblank(u, 7)
            do j = 1, nc
              call wrreal(u, 15, 5, cvkip(k(j, j, d)))
            end do
          end if
          call wreol(u)
        end do
      else
        do u = 16, 18, 2
          if (nc == 3) then
            write(u, "(5X,' DOF ',4X,7(I9,9X))") (i, i = 1, nc)
          else
            write(u, "(2X,'  DOF',6(I11,4X))") (i, i = 1, nc)
          end if
        end do
        do i = 1, nc
          do u = 16, 18, 2
            if (nc == 3) then
              write(u, "(5X,I5,2X)", advance='no') i
              call wrblank(u, 2)
              do j = 1, nc
                call wrreal(u, 14, 5, cvkip(k(i, j, d)))
                call wrblank(u, 4)
              end do
            else
              call wrblank(u, 2)
              call wrint(u, 5, i)
              do j = 1, nc
                call wrreal(u, 15, 5, cvkip(k(i, j, d)))
              end do
            end if
            call wreol(u)
          end do
        end do
      end if
      if (nflag(d) > 0) then
        do f = 1, nflag(d)
          write(nm(f), '(A1,I1,I1)') 'K', flags(f, d), flags(f, d)
          sp(f) = ', '
        end do
        sp(nflag(d)) = '  '
        do u = 18, 16, -2
          write(u, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))") (nm(f), sp(f), f = 1, nflag(d))
          write(u, "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP '," // &
            "'OR APPLIED FORCE AT CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)")
        end do
      end if
      if (nc == 3) call nodecopy(k(:, :, d), nc)
    end do
  end subroutine

  subroutine nodecopy(k, nc)
    real(8), intent(in) :: k(6, 6)
    integer, intent(in) :: nc
    integer :: i, j
    write(14, "(5X,5X,2X)", advance='no')
    call wrblank(14, 2)
    do j = 1, nc
      call wrreal(14, 18, 8, k(j, j))
      call wrblank(14, 4)
    end do
    call wreol(14)
    do i = 1, nc
      write(14, "(5X,I5,2X)", advance='no') i
      call wrblank(14, 2)
      do j = 1, nc
        call wrreal(14, 18, 8, k(i, j))
        call wrblank(14, 4)
      end do
      call wreol(14)
    end do
  end subroutine

  subroutine pushhd()
    write(16, "(/,/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')")
    write(18, "(/,/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')")
    write(14, "(5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')")
    write(10, "(/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')")
  end subroutine

  ! the tables of flexibility point h from nl levels: mark, force, n
  ! displacements and n coefficients per level
  subroutine pushtab(h, nl, idim, n, mk, f, dsp, s)
    integer, intent(in) :: h, nl, idim, n, mk(nl)
    real(8), intent(in) :: f(nl), dsp(6, nl), s(6, nl)
    integer :: d, k, u
    logical :: mom
    mom = h >= 4 .or. (idim == 2 .and. h >= 3)
    if (idim == 2) then
      if (mom) then
        write(16, "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,',A3)") &
          fl, '-', ll, ll, ll, 'RAD'
      else
        write(16, "(/,5X,'    N',7X,'FORCE,',A3,5X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,',A3)") &
          fl, ll, ll, 'RAD'
      end if
    else if (mom) then
      write(16, "(/,5X,'    N',2X,'MOMENT,',A3,A1,A2,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X," // &
        "'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)") fl, '-', ll, ll, ll, ll, 'RAD', 'RAD', 'RAD'
    else
      write(16, "(/,5X,'    N',5X,'FORCE,',A3,1X,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X," // &
        "'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)") fl, ll, ll, ll, 'RAD', 'RAD', 'RAD'
    end if
    do d = 1, nl
      if (mk(d) > 0) then
        if (idim == 2) then
          write(16, "(5X,I5,2X)", advance='no') mk(d)
          call wrblank(16, 5)
          call wrreal(16, 14, 5, cvkip(f(d)))
          call wreol(16)
          call wrblank(16, 29)
          do k = 1, n
            call wrreal(16, 14, 5, dsp(k, d))
            call wrblank(16, 4)
          end do
          call wreol(16)
        else
          call wrblank(16, 5)
          call wrint(16, 5, mk(d))
          call wrreal(16, 15, 5, cvkip(f(d)))
          call wreol(16)
          call wrblank(16, 10)
          do k = 1, n
            call wrreal(16, 15, 5, dsp(k, d))
          end do
          call wreol(16)
        end if
      else
        write(16, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')") -mk(d)
      end if
      write(14, "(5X,I5,2X)", advance='no') mk(d)
      call wrblank(14, 2)
      call wrreal(14, 18, 8, f(d))
      call wrblank(14, 4)
      call wrreal(14, 18, 8, dsp(h, d))
      call wrblank(14, 4)
      do k = 1, n
        call wrreal(14, 18, 8, dsp(k, d))
        call wrblank(14, 4)
      end do
      call wreol(14)
    end do
    do u = 16, 18, 2
      if (u == 16 .and. idim /= 2) then
        write(u, "(/,5X,'    N',6(9X,A1,I1,I1,3X))") ('S', k, h, k = 1, n)
      else
        write(u, "(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))") ('S', k, h, k = 1, n)
      end if
      if (idim == 2) then
        if (mom) then
          write(u, "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)") &
            ll, '/', ll, '-', fl, ll, '/', ll, '-', fl, 'RAD', '/', ll, '-', fl
        else
          write(u, "(5X,'     ',5X,5X,A2,A1,A3,7X,5X,A2,A1,A3,7X,4X,A3,A1,A3,7X)") ll, '/', fl, ll, '/', fl, 'RAD', '/', fl
        end if
      else if (mom) then
        write(u, "(1X,'       ',1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A3," // &
          "A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)") ll, '/', ll, '-', fl, ll, '/', ll, '-', fl, &
          ll, '/', ll, '-', fl, 'RAD', '/', ll, '-', fl, 'RAD', '/', ll, '-', fl, 'RAD', '/', ll, '-', fl
      else
        write(u, "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1," // &
          "A3,2X,6X,A3,A1,A3)") ll, '/', fl, ll, '/', fl, ll, '/', fl, 'RAD', '/', fl, 'RAD', '/', fl, 'RAD', '/', fl
      end if
    end do
    do d = 1, nl
      if (mk(d) > 0) then
        do u = 16, 18, 2
          if (idim == 2) then
            write(u, "(5X,I5,2X)", advance='no') mk(d)
            call wrblank(u, 5)
            do k = 1, n
              call wrreal(u, 14, 5, cvlb(s(k, d)))
              call wrblank(u, 4)
            end do
          else
            call wrblank(u, 5)
            call wrint(u, 5, mk(d))
            do k = 1, n
              call wrreal(u, 15, 5, cvlb(s(k, d)))
            end do
          end if
          call wreol(u)
        end do
      else
        write(16, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')") -mk(d)
        write(18, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')") -mk(d)
      end if
    end do
  end subroutine

  ! the equivalent stiffness matrix at the origin, after the point notation
  subroutine captstf(idim, keq, b, np, level, comp, targ, lev, load, disp)
    integer, intent(in) :: idim, b, np
    real(8), intent(in) :: keq(6, 6), level, comp, targ, lev(25), load(6), disp(6)
    integer :: n, i, j, u
    n = 6
    if (idim == 2) n = 3
    write(24, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')")
    write(24, "(5X,'LOAD CASE :',I5,3X,'N:',I5,'  FACTOR :',F10.4)") 1, np, level
    do i = 1, n
      call wrblank(24, 5)
      do j = 1, n
        call wrreal(24, 19, 5, keq(i, j))
      end do
      call wreol(24)
    end do
    call capdlout(b, idim, np, level, comp, targ, lev, load, disp)
    write(16, "(/,10X,'* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *')")
    write(18, "(/,10X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')")
    write(16, "(2X,'  DOF',6(I11,4X))") (i, i = 1, n)
    write(18, "(2X,'  DOF',6(I11,4X))") (i, i = 1, n)
    do i = 1, n
      do u = 16, 18, 2
        call wrblank(u, 2)
        call wrint(u, 5, i)
        do j = 1, n
          call wrreal(u, 15, 5, cvkip(keq(i, j)))
        end do
        call wreol(u)
      end do
    end do
    write(14, "(5X,5X,2X)", advance='no')
    call wrblank(14, 2)
    do j = 1, n
      call wrreal(14, 18, 8, keq(j, j))
      call wrblank(14, 4)
    end do
    call wreol(14)
    do i = 1, n
      write(14, "(5X,I5,2X)", advance='no') i
      call wrblank(14, 2)
      do j = 1, n
        call wrreal(14, 18, 8, keq(i, j))
        call wrblank(14, 4)
      end do
      call wreol(14)
    end do
  end subroutine
end module

program stiffness_ref
  use stfprims
  use blocks
  implicit none
  real(8) :: load(6), disp(6), lev(25), fac(2), k(6, 6, 2), keq2(6, 6), keq3(6, 6)
  real(8) :: f(2), dsp(6, 2), s(6, 2)
  integer :: nflag(2), flags(6, 2), mk(2)
  load = (/1234.5d0, -2.5d4, 3.75d-3, 1.0d6, -7.0d5, 42.0d0/)
  disp = (/0.0125d0, -3.5d-4, 1.2d-6, 2.0d-5, -4.0d-7, 0.0d0/)
  fac = (/0.25d0, 1.0d0/)
  keq2 = 0d0
  keq3 = 0d0
  include 'stiffness_ref_keq.inc'

  ! pounds, plane model
  call setting('lbs2d', 1, 0, 'LBS', 'IN')
  call capstfhd(0, 2)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 1d0, 6d0/)
  call capdlout(2, 2, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 4096d0; k(2, 2, 1) = 16384d0; k(3, 3, 1) = 1048576d0; k(2, 1, 1) = -1024d0
  k(1, 1, 2) = 2048d0; k(2, 2, 2) = 8192d0; k(3, 3, 2) = 524288d0; k(2, 1, 2) = -256d0
  nflag = 0
  flags = 0
  call capstfrs(0, 2, 3, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, -2/)
  f = (/5000.0d0, 0d0/)
  dsp = 0d0
  s = 0d0
  dsp(1:3, 1) = (/1.0d-3, 2.0d-4, -3.0d-6/)
  s(1:3, 1) = (/2.0d-7, 4.0d-8, -6.0d-10/)
  call pushtab(3, 2, 2, 3, mk, f, dsp, s)
  call captstf(2, keq2, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()

  ! kips, space
  call setting('kips3d', 1, 1, 'KIP', 'IN')
  call capstfhd(1, 3)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 1d0, 2d0/)
  call capdlout(2, 3, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 1024d0; k(2, 2, 1) = 2048d0; k(1, 2, 1) = -128d0; k(3, 3, 1) = 1d0
  k(4, 4, 1) = 1048576d0; k(5, 5, 1) = 2097152d0; k(6, 6, 1) = 4194304d0
  nflag = (/1, 0/)
  flags = 0
  flags(1, 1) = 3
  call capstfrs(0, 1, 6, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, 2/)
  f = (/2.5d6, 5.0d6/)
  dsp(:, 1) = (/1.0d-4, 2.0d-4, 3.0d-4, 4.0d-6, 5.0d-6, 6.0d-6/)
  dsp(:, 2) = (/2.0d-4, 4.0d-4, 6.0d-4, 8.0d-6, 1.0d-5, 1.2d-5/)
  s(:, 1) = (/4.0d-11, 8.0d-11, 1.2d-10, 1.6d-12, 2.0d-12, 2.4d-12/)
  s(:, 2) = s(:, 1)
  call pushtab(4, 2, 3, 6, mk, f, dsp, s)
  call captstf(3, keq3, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()

  ! SI, space
  call setting('si3d', 2, 0, ' KN', ' M')
  call capstfhd(0, 3)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 0d0, 0d0/)
  call capdlout(2, 3, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 8d0; k(2, 2, 1) = 16d0; k(3, 3, 1) = 32d0
  k(4, 4, 1) = 256d0; k(5, 5, 1) = 512d0; k(6, 6, 1) = 1024d0
  nflag = 0
  flags = 0
  call capstfrs(1, 1, 6, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, 0/)
  f = (/250.0d0, 0d0/)
  dsp = 0d0
  s = 0d0
  dsp(:, 1) = (/0.002d0, 0.0001d0, 0d0, 0d0, 0d0, 1.0d-5/)
  s(:, 1) = (/8.0d-6, 4.0d-7, 0d0, 0d0, 0d0, 4.0d-8/)
  call pushtab(1, 1, 3, 6, mk, f, dsp, s)
  call captstf(3, keq3, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()

  ! kips, plane model
  call setting('kips2d', 1, 1, 'KIP', 'IN')
  call capstfhd(1, 2)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 1d0, 1d0/)
  call capdlout(2, 2, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 1024d0; k(2, 2, 1) = 1d0; k(3, 3, 1) = 65536d0
  nflag = (/1, 0/)
  flags = 0
  flags(1, 1) = 2
  call capstfrs(1, 1, 3, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, 0/)
  f = (/12000.0d0, 0d0/)
  dsp = 0d0
  s = 0d0
  dsp(1:3, 1) = (/0.0024d0, 0.0006d0, -1.0d-5/)
  s(1:3, 1) = (/2.0d-7, 5.0d-8, -8.3333333333333d-10/)
  call pushtab(1, 1, 2, 3, mk, f, dsp, s)
  call captstf(2, keq2, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()

  ! SI, plane model
  call setting('si2d', 2, 0, ' KN', ' M')
  call capstfhd(1, 2)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 1d0, 2d0/)
  call capdlout(2, 2, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 2048d0; k(1, 3, 1) = -32768d0; k(2, 2, 1) = 1d0; k(3, 3, 1) = 131072d0
  nflag = (/1, 0/)
  flags = 0
  flags(1, 1) = 2
  call capstfrs(0, 1, 3, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, 2/)
  f = (/4.0d3, 8.0d3/)
  dsp = 0d0
  s = 0d0
  dsp(1:3, 1) = (/1.0d-4, 2.0d-5, 3.0d-6/)
  dsp(1:3, 2) = (/2.0d-4, 4.0d-5, 6.0d-6/)
  s(1:3, 1) = (/2.5d-8, 5.0d-9, 7.5d-10/)
  s(1:3, 2) = s(1:3, 1)
  call pushtab(3, 2, 2, 3, mk, f, dsp, s)
  call captstf(2, keq2, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()

  ! pounds, space
  call setting('lbs3d', 1, 0, 'LBS', 'IN')
  call capstfhd(0, 3)
  lev = 0d0
  lev(1:4) = (/0.5d0, 1.0d0, 1d0, 3d0/)
  call capdlout(2, 3, 1, 0.5d0, 0.0123d0, 0.0125d0, lev, load, disp)
  k = 0d0
  k(1, 1, 1) = 256d0; k(2, 2, 1) = 512d0; k(3, 3, 1) = 1d0
  k(4, 4, 1) = 1048576d0; k(5, 5, 1) = 1d0; k(6, 6, 1) = 4194304d0
  k(1, 1, 2) = 512d0; k(2, 2, 2) = 1024d0; k(3, 3, 2) = 4096d0
  k(4, 4, 2) = 2097152d0; k(5, 5, 2) = 4194304d0; k(6, 6, 2) = 8388608d0
  nflag = (/2, 0/)
  flags = 0
  flags(1, 1) = 3
  flags(2, 1) = 5
  call capstfrs(1, 2, 6, fac, k, nflag, flags)
  call pushhd()
  mk = (/1, -2/)
  f = (/7.5d5, 0d0/)
  dsp = 0d0
  s = 0d0
  dsp(:, 1) = (/1.0d-4, -2.0d-4, 3.0d-4, -4.0d-6, 5.0d-6, -6.0d-6/)
  s(:, 1) = (/1.3d-10, -2.6d-10, 4.0d-10, -5.3d-12, 6.6d-12, -8.0d-12/)
  call pushtab(5, 2, 3, 6, mk, f, dsp, s)
  call captstf(3, keq3, 2, 2, 1.0d0, 0.0123d0, 0.0125d0, lev, load, disp)
  call done()
contains
  subroutine setting(name, iu, kp, f3, l2)
    character(*), intent(in) :: name, f3, l2
    integer, intent(in) :: iu, kp
    iunit = iu
    kips = kp
    fl = f3
    ll = l2
    open(10, file=name//'.u10', status='replace')
    open(14, file=name//'.u14', status='replace')
    open(16, file=name//'.u16', status='replace')
    open(18, file=name//'.u18', status='replace')
    open(24, file=name//'.u24', status='replace')
  end subroutine
  subroutine done()
    close(10)
    close(14)
    close(16)
    close(18)
    close(24)
  end subroutine
end program
