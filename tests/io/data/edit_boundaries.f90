! Writes edit_boundaries.txt: values at the hard places of real editing
! (powers of ten and their neighbours, the bounds of G editing's choice of
! form, decimal halves, exact binary ties, zero and negative zero, the
! extremes of the double range) in the FORMATs of the reports, one value a
! line: its bit pattern in hexadecimal, then each edited field after a '|'.
!   gfortran -O0 edit_boundaries.f90 -o /tmp/edit_boundaries && /tmp/edit_boundaries
program edit_boundaries
  use, intrinsic :: iso_fortran_env, only: int64, real64
  implicit none
  integer :: e, j, d, k, i
  real(real64) :: x, b
  character(len=32) :: s
  open (10, file='edit_boundaries.txt', status='replace', form='formatted')
  ! powers of ten and two units in the last place either side
  do e = -12, 12
    write (s, '(A,I0)') '1e', e
    read (s, *) x
    call both(x)
    call both(nearest(x, 1.0_real64))
    call both(nearest(nearest(x, 1.0_real64), 1.0_real64))
    call both(nearest(x, -1.0_real64))
    call both(nearest(nearest(x, -1.0_real64), -1.0_real64))
  end do
  ! G editing's bounds 10^j * (1 - 0.5 / 10^d) and their neighbours
  do d = 4, 8
    if (d == 6 .or. d == 7) cycle
    do j = -2, d + 1
      b = 10.0_real64**j * (1.0_real64 - 0.5_real64 / 10.0_real64**d)
      call both(b)
      call both(nearest(b, 1.0_real64))
      call both(nearest(b, -1.0_real64))
    end do
  end do
  ! decimal halves of few digits (9.9995, 0.125, 2.5, 1234.5 ...)
  do k = 1, 120, 9
    do e = -4, 4
      x = (real(k, real64) + 0.5_real64) * 10.0_real64**e
      call both(x)
    end do
  end do
  ! exact binary ties k / 2^j
  do j = 1, 20
    do k = 1, 199, 25
      call both(real(k, real64) / 2.0_real64**j)
    end do
  end do
  ! zero, negative zero, the extremes
  call both(0.0_real64)
  call both(tiny(x))
  call both(huge(x))
  call both(5.0e-324_real64)
  call both(1.0e-100_real64)
  call both(9.99995e99_real64)
  call both(1.0e100_real64)
  call both(123456789.0_real64)
  call both(99999999.5_real64)
  do i = 1, 100  ! a spread over the decades printed
    x = sin(0.37_real64 * i) * 10.0_real64**(mod(i, 17) - 8)
    call both(x)
  end do
  close (10)
contains
  subroutine both(v)
    real(real64), intent(in) :: v
    call one(v)
    call one(-v)
  end subroutine
  subroutine one(v)
    real(real64), intent(in) :: v
    write (10, '(Z16.16,"|",F10.3,"|",F12.5,"|",F8.2,"|",E12.4,"|",E13.5,"|",D18.10,"|",1P,E12.4,"|",E16.7,"|",' // &
               'ES12.4,"|",0P,G12.4,"|",G16.8,"|",G12.5,"|",1P,G12.4,"|",G15.8,"|",G12.5,"|",0P,E12.4E3)') &
      transfer(v, 0_int64), v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v
  end subroutine
end program edit_boundaries
