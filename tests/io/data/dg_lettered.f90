! Writes dg_lettered.txt: the values of lettered_values.inc (three-digit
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
  open (10, file='dg_lettered.txt', status='replace', form='formatted')
  include 'lettered_values.inc'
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
