! The report primitives as the reference generators under tests/*/data write
! them with a reference Fortran compiler: a real in a field of w columns with
! about n significant digits, an integer, blanks, text and the record end,
! each leaving the record open until wreol.  Every generator's make script
! compiles this module first.
module prims
  implicit none
contains
  ! a real in a field of w with about n significant digits
  subroutine wrreal(u, w, n, x)
    integer, intent(in) :: u, w, n
    real(8), intent(in) :: x
    character(64) :: s
    call edreal(s, w, n, x, 1)
    write(u, '(A)', advance='no') s(1:w)
  end subroutine
  ! x in w columns: fixed form with n - k decimals inside the bounds
  ! 10**(low-n) < |x| < 10**n (single precision), otherwise 1P,E w.n
  subroutine edreal(s, w, n, x, low)
    character(*), intent(out) :: s
    integer, intent(in) :: w, n, low
    real(8), intent(in) :: x
    character(32) :: f
    real(8) :: ax
    real :: lo, hi
    integer :: k, d
    ax = abs(x)
    if (x == 0d0 .or. ax < 1d-50) then
      write(f, '(A,I0,A,I0,A)') '(F', w, '.', n, ')'
      write(s, f) 0d0
      return
    end if
    lo = 10.0**(low - n)
    hi = 10.0**n
    k = int(log10(ax))
    if (k < 0) k = k - 1
    d = n - k
    if (ax <= lo .or. ax >= hi .or. d > n + 2) then
      write(f, '(A,I0,A,I0,A)') '(1P,E', w, '.', n, ')'
    else
      write(f, '(A,I0,A,I0,A)') '(F', w, '.', d, ')'
    end if
    write(s, f) x
  end subroutine
  ! character variables of fixed length, blank-filled, as A editing meets them
  function f80(s) result(r)
    character(*), intent(in) :: s
    character(80) :: r
    r = s
  end function
  function f32(s) result(r)
    character(*), intent(in) :: s
    character(32) :: r
    r = s
  end function
  subroutine wrint(u, w, i)
    integer, intent(in) :: u, w, i
    character(16) :: f
    write(f, '(A,I0,A)') '(I', w, ')'
    write(u, f, advance='no') i
  end subroutine
  subroutine wrblank(u, n)
    integer, intent(in) :: u, n
    integer :: i
    do i = 1, n
      write(u, '(A)', advance='no') ' '
    end do
  end subroutine
  subroutine puttext(u, s)
    integer, intent(in) :: u
    character(*), intent(in) :: s
    write(u, '(A)', advance='no') s
  end subroutine
  subroutine wreol(u)
    integer, intent(in) :: u
    write(u, '(A)') ' '
  end subroutine
end module
