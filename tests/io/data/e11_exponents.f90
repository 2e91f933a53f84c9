! Writes e11_exponents.txt: values whose E11.4 field needs a three-digit
! exponent (the iteration log of the plate model writes E11.4), their
! neighbours, and ordinary values, one a line: the bit pattern in
! hexadecimal, then the value in E11.4 and in E11.4E3, each after a '|'.
!   gfortran -O0 e11_exponents.f90 -o /tmp/e11_exponents && /tmp/e11_exponents
program e11_exponents
  use, intrinsic :: iso_fortran_env, only: int64, real64
  implicit none
  real(real64) :: v(26)
  integer :: i
  v = [0.7534e145_real64, -0.7534e145_real64, 1.0e99_real64, 9.9994e98_real64, &
       9.9995e98_real64, -9.9996e98_real64, 1.0e100_real64, 0.5e100_real64, &
       1.0e-99_real64, 1.0e-100_real64, 0.99995e-99_real64, 0.99994e-99_real64, &
       -2.5e-150_real64, 1.0e300_real64, -1.0e-300_real64, huge(1.0_real64), &
       tiny(1.0_real64), 4.9406564584124654e-324_real64, 0.0_real64, 1.0_real64, &
       -1.0_real64, 12345.678_real64, 1.0e-5_real64, -0.33333333_real64, &
       3.0e-7_real64, 1.0e+99_real64 * 9.999_real64]
  open (10, file='e11_exponents.txt', status='replace', form='formatted')
  do i = 1, size(v)
    write (10, '(Z16.16,A,E11.4,A,E11.4E3)') transfer(v(i), 0_int64), '|', v(i), '|', v(i)
  end do
  close (10)
end program
