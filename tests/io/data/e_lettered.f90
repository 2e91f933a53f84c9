! Writes e_lettered.txt: values over the whole double range (three-digit
! exponents, their two-digit neighbours, the rounding from 99 to 100, the
! extremes, zero) in every Ew.d of the reports' FORMAT texts and a narrow
! E8.2, each as Ew.d and as Ew.dE3, one value a line: its bit pattern in
! hexadecimal (Z16.16 of the value), then the pairs of fields, each field
! after a '|'.
!   gfortran -O0 e_lettered.f90 -o /tmp/e_lettered && /tmp/e_lettered
program e_lettered
  use, intrinsic :: iso_fortran_env, only: real64
  implicit none
  real(real64) :: v(40), x
  integer :: i, e
  v = [1.0e99_real64, 9.9994e98_real64, 9.9995e98_real64, 9.99995e99_real64, 1.0e100_real64, &
       1.0e101_real64, 0.7534e145_real64, 1.0e-99_real64, 0.99995e-99_real64, 1.0e-100_real64, &
       1.0e-101_real64, 2.5e-150_real64, 1.0e200_real64, 1.0e300_real64, 1.0e-300_real64, &
       huge(1.0_real64), tiny(1.0_real64), 4.9406564584124654e-324_real64, 0.0_real64, 1.0_real64, &
       12345.678_real64, 1.0e-5_real64, 0.33333333_real64, 3.0e-7_real64, 9.999e99_real64, &
       1.2345678901e-120_real64, 6.02214076e123_real64, 1.0e-99_real64 * 0.99996_real64, &
       9.99996e99_real64, 9.9999996e99_real64, 9.99999996e99_real64, 1.0e-309_real64, &
       2.2250738585072014e-308_real64, 1.7e308_real64, 5.0e-100_real64, 4.99999e-100_real64, &
       1.0e-98_real64, 9.5e-101_real64, 1.0e250_real64, 3.3e-250_real64]
  open (10, file='e_lettered.txt', status='replace', form='formatted')
  do i = 1, size(v)
    call both(v(i))
    call both(-v(i))
  end do
  ! a spread over the decades of the range
  do i = 1, 160
    e = mod(37 * i, 617) - 308
    x = sin(0.37_real64 * i) * 10.0_real64**e
    call both(x)
  end do
  close (10)
contains
  subroutine both(y)
    real(real64), intent(in) :: y
    integer :: k
    write (10, '(Z16.16,"|",E10.1,"|",E10.1E3,"|",E10.2,"|",E10.2E3,"|",E10.3,"|",E10.3E3,"|",E11.2,&
      &"|",E11.2E3,"|",E11.4,"|",E11.4E3,"|",E12.4,"|",E12.4E3,"|",E12.5,"|",E12.5E3,"|",E13.5,"|",&
      &E13.5E3,"|",E14.6,"|",E14.6E3,"|",E15.7,"|",E15.7E3,"|",E16.4,"|",E16.4E3,"|",E17.4,"|",&
      &E17.4E3,"|",E17.6,"|",E17.6E3,"|",E18.4,"|",E18.4E3,"|",E19.4,"|",E19.4E3,"|",E20.3,"|",&
      &E20.3E3,1P,"|",E12.4,"|",E12.4E3,"|",E16.7,"|",E16.7E3,0P,"|",E8.2,"|",E8.2E3)') (y, k = 1, 39)
  end subroutine
end program
