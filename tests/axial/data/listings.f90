! Reference listings of the axial and torsional curve builders.
!
! Reads the numbers of one case (written by the disabled test
! AxialListings.DISABLED_DumpNumbers) and writes the three listings as
! their descriptions lay them out, line by line:
!   <case>.u20  head-curve table file
!   <case>.u27  axial curve listing file
!   <case>.u34  curve data file
program listings
  implicit none
  character(len=256) :: stem
  character(len=3) :: ulen, ufor, ubig
  character(len=5) :: ustr
  integer :: n, nc, i, j, k, b, pass
  double precision :: h, lft, hft, gft, x, a, c, d, e
  double precision, allocatable :: rows(:, :)

  call get_command_argument(1, stem)
  open (1, file=trim(stem)//'.dat', status='old')
  open (20, file=trim(stem)//'.u20', status='replace')
  open (27, file=trim(stem)//'.u27', status='replace')
  open (34, file=trim(stem)//'.u34', status='replace')

  read (1, *) ulen, ufor, ustr, ubig
  read (1, *) n
  read (1, *) h
  read (1, *) lft, hft, gft
  allocate (rows(3, n + 1))

  do b = 1, 2
    if (b == 1) then
      ! layer-boundary t-z curves, uplift branch only
      write (20, '(A)') ''
      write (20, '(A)') ''
      write (20, '(5X,A,I3)') 'T-Z CURVES, PILE PROPERTY:', 1
      write (20, '(A)') ''
      call curves(20, 'Z Value', .false.)
      ! node curves on the curve data file
      write (34, '(A)') ''
      write (34, '(A)') ''
      write (34, '(5X,A,I3)') 'T-Z CURVES, PILE PROPERTY:', 1
      write (34, '(A)') ''
      write (34, *) lft, hft, gft
      write (34, *)
      call curves(34, 'Z Value', .false.)
      ! header of the axial curve listing
      write (27, '(A)') ''
      write (27, '(5X,A,I5)') 'T-Z CURVES, PILE PROPERTY:', 1
      write (27, '(A)') ''
      write (27, *) 9, 1, 9, n, h
    else
      ! tip curve, compression branch only
      write (20, '(A)') ''
      write (20, '(5X,A,I3)') 'Q-W CURVE, PILE PROPERTY:', 1
      write (20, '(A)') ''
      write (20, '(9X,A,12X,A)') 'Q Value', 'W Value'
      write (20, '(10X,A,A,A,14X,A,A,A)') '(', ufor, ')', '(', ulen, ')'
      do i = 1, 10
        read (1, *) a, c
        write (20, '(E18.4,E19.4)') a, c
      end do
    end if
    ! load and movement along the pile for each assumed tip movement
    do i = 1, 9
      do j = 1, n + 1
        read (1, *) rows(1, j), rows(2, j), rows(3, j)
      end do
      write (27, '(A)') ''
      write (27, '(5X,A,A,5X,A,11X,A)') '  N  ', '  DEPTH ', 'AXIAL LOAD', 'MOVEMENT'
      write (27, '(13X,A,12X,A,16X,A)') ulen, ufor, ulen
      do j = 1, n + 1
        write (27, '(3X,I5,F10.3,2X,E15.7,5X,E15.7)') j, rows(1, j), rows(2, j), rows(3, j)
      end do
    end do
    ! the nine load-settlement rows
    write (20, '(A)') ''
    write (20, '(A)') ''
    write (20, '(A)') ''
    write (20, '(8X,A,5X,A)') 'TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT', 'TIP  LOAD'
    write (20, '(11X,A,13X,A,14X,A,12X,A)') ufor, ulen, ulen, ufor
    do i = 1, 9
      read (1, *) a, c, d, e
      write (20, '(5X,E15.7,E15.7,E15.7,E15.7)') a, c, d, e
    end do
  end do

  do pass = 1, 2
    if (pass == 1) then
      write (20, '(A)') ''
      write (20, '(A)') ''
      write (20, '(5X,A,I3)') 'T-q CURVES, PILE PROPERTY:', 1
      write (20, '(A)') ''
      call curves(20, 'q Value', .true.)
    end if
    write (20, '(A)') ''
    write (20, '(A)') ''
    write (20, '(A)') ''
    write (20, '(8X,A,5X,A)') 'TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT', 'TIP  MOM.'
    write (20, '(9X,A,A,A,11X,A,14X,A,9X,A,A,A)') ufor, '-', ulen, 'RAD', 'RAD', ulen, '-', ufor
    do i = 1, 9
      read (1, *) a, c, d, e
      write (20, '(E17.4,E16.4,E16.4,E16.4)') a, c, d, e
    end do
  end do

contains

  subroutine curves(u, zname, torsion)
    integer, intent(in) :: u
    character(len=*), intent(in) :: zname
    logical, intent(in) :: torsion
    integer :: kk, ii
    double precision :: xx, tt, zz
    write (u, '(10X,A,3X,A,5X,A,11X,A,9X,A)') 'CURVE', 'N. POINTS', 'DEPTH', 'T Value', zname
    if (torsion) then
      write (u, '(32X,A,A,A,10X,A,A,A,A,A,9X,A)') '(', ubig, ')', '(', ufor, '/', ulen, ')', '(RAD)'
    else
      write (u, '(32X,A,A,A,11X,A,A,A,10X,A,A,A)') '(', ubig, ')', '(', ustr, ')', '(', ulen, ')'
    end if
    read (1, *) nc
    do kk = 1, nc
      read (1, *) xx
      write (u, '(8X,I5,I11,E16.4)') kk, 10, xx
      do ii = 1, 10
        read (1, *) tt, zz
        write (u, '(40X,E17.4,E16.4)') tt, zz
      end do
    end do
  end subroutine curves

end program listings
