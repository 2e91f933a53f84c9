! Writes dg_lettered.txt: the values of e_lettered.f90 (three-digit
! exponents, their two-digit neighbours, the rounding from 99 to 100, the
! extremes, zero, a spread over the decades) in every Dw.d and Gw.d of the
! reports' FORMAT texts, two ESw.d and the exponent form 1PEw.d of the
! report primitives at every width and digit count they are called with,
! each descriptor as written and with a three-digit exponent (Dw.d has no
! exponent width: its second field is Ew.dE3, whose letter the reader
! takes for a D), one value a line: its bit pattern in hexadecimal (Z16.16
! of the value), then the pairs of fields, each field after a '|'.
!   gfortran -O0 dg_lettered.f90 -o /tmp/dg_lettered && /tmp/dg_lettered
program dg_lettered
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
  open (10, file='dg_lettered.txt', status='replace', form='formatted')
  do i = 1, size(v)
    call both(v(i))
    call both(-v(i))
  end do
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
    ! D: 5 pairs; ES: 2 pairs; G: 12 pairs; 1PE (primitives): 19 pairs
    write (10, '(Z16.16,"|",D10.2,"|",E10.2E3,"|",D10.3,"|",E10.3E3,"|",D12.4,"|",E12.4E3,"|",&
      &D13.5,"|",E13.5E3,"|",D18.10,"|",E18.10E3,&
      &"|",ES12.4,"|",ES12.4E3,"|",ES13.5,"|",ES13.5E3,&
      &"|",G12.4,"|",G12.4E3,"|",G12.5,"|",G12.5E3,"|",G13.5,"|",G13.5E3,"|",G15.8,"|",G15.8E3,"|",&
      &G16.8,"|",G16.8E3,"|",G18.8,"|",G18.8E3,"|",G20.8,"|",G20.8E3,&
      &1P,"|",G12.4,"|",G12.4E3,"|",G12.5,"|",G12.5E3,"|",G13.5,"|",G13.5E3,"|",G15.8,"|",G15.8E3,"|",&
      &G20.8,"|",G20.8E3,&
      &"|",E10.2,"|",E10.2E3,"|",E10.3,"|",E10.3E3,"|",E10.5,"|",E10.5E3,"|",E11.4,"|",E11.4E3,"|",&
      &E12.4,"|",E12.4E3,"|",E12.5,"|",E12.5E3,"|",E13.4,"|",E13.4E3,"|",E13.5,"|",E13.5E3,"|",&
      &E14.4,"|",E14.4E3,"|",E14.5,"|",E14.5E3,"|",E15.5,"|",E15.5E3,"|",E15.8,"|",E15.8E3,"|",&
      &E16.4,"|",E16.4E3,"|",E16.8,"|",E16.8E3,"|",E17.8,"|",E17.8E3,"|",E18.5,"|",E18.5E3,"|",&
      &E18.8,"|",E18.8E3,"|",E19.5,"|",E19.5E3,"|",E20.5,"|",E20.5E3)') y, (y, k = 1, 76)
  end subroutine
end program
