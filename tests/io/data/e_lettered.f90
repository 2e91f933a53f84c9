! Writes e_lettered.txt: the values of lettered_values.inc over the whole
! double range (three-digit exponents, their two-digit neighbours, the
! rounding from 99 to 100, the extremes, zero) in every Ew.d of the
! reports' FORMAT texts and a narrow E8.2, each as Ew.d and as Ew.dE3, one
! value a line: its bit pattern in hexadecimal (Z16.16 of the value), then
! the pairs of fields, each field after a '|'.
!   gfortran -O0 e_lettered.f90 -o /tmp/e_lettered && /tmp/e_lettered
program e_lettered
  use, intrinsic :: iso_fortran_env, only: real64
  implicit none
  real(real64) :: v(40), x
  integer :: i, e
  open (10, file='e_lettered.txt', status='replace', form='formatted')
  include 'lettered_values.inc'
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
