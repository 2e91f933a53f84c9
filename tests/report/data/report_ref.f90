! Reference texts of the three-dimensional result writers, written with a
! reference Fortran compiler from the FORMATs and item layouts of their
! descriptions, on the small fixtures that tests/report/test_writers3d.cpp
! builds: the pushover point's cap table (CAPOUT), the envelope and
! analysis writer's units 16, 18, 19 and 30 (ENVEWR), the pushover point's
! extreme-value tables and hinge table (ENVEWRP).  make_expected.sh runs it.
! A line that the writers leave open is written here with ADVANCE='NO'.
module fix
  use prims
  implicit none
  character(3) :: F
  character(4) :: F4
  character(2) :: L, DL
  character(3) :: R = 'RAD'
  real(8) :: kip, ft
  character(10) :: t1(29), t2(29), t3(29)
  character(6) :: cp(4)
  integer :: sel(29)
contains
  subroutine labels(si)
    logical, intent(in) :: si
    integer :: j
    if (si) then
      F = ' KN'; F4 = '  KN'; L = ' M'; DL = ' M'; kip = 1d0; ft = 1d0
    else
      F = 'KIP'; F4 = 'KIPS'; L = 'IN'; DL = 'FT'; kip = 1d-3; ft = 1d0 / 12d0
    end if
    do j = 1, 29
      t1(j) = ' '; t2(j) = ' '; t3(j) = ' '
    end do
    t1(2) = '  DISPL.  '; t2(2) = '   y-DIR  '; t3(2) = '    ' // L // '    '
    t1(9) = '  MOMENT  '; t2(9) = '   z-DIR  '; t3(9) = '  ' // F // '-' // L // '  '
    cp(1) = ' PILE '; cp(2) = ' '; cp(3) = ' x(' // L // ')'; cp(4) = '******'
    sel = 0; sel(2) = 1; sel(9) = 1
  end subroutine
  real(8) function cvkip(x)
    real(8), intent(in) :: x
    cvkip = x * kip
    if (kip == 1d0) cvkip = x
  end function
  ! a text cell: a blank, the text, a blank
  subroutine cell(u, s)
    integer, intent(in) :: u
    character(*), intent(in) :: s
    write(u, '(A,A,A)', advance='no') ' ', s, ' '
  end subroutine
  ! column headings of the selected quantities in the pile column (lead
  ! blanks, with or without the underline line)
  subroutine colhead(u, lead, under)
    integer, intent(in) :: u, lead
    logical, intent(in) :: under
    integer :: l, j, n
    n = 3
    if (under) n = 4
    call wreol(u)
    do l = 1, n
      call wrblank(u, lead)
      call cell(u, cp(l))
      do j = 1, 29
        if (sel(j) <= 0) cycle
        if (l == 1) call cell(u, t1(j))
        if (l == 2) call cell(u, t2(j))
        if (l == 3) call cell(u, t3(j))
        if (l == 4) call cell(u, '**********')
      end do
      call wreol(u)
    end do
  end subroutine
end module

module capref
  use fix
  implicit none
contains
  subroutine capout(o, idim, n, fac, ld, dp)
    integer, intent(in) :: o, idim, n
    real(8), intent(in) :: fac, ld(6), dp(6)
    integer :: m, k, pass
    m = 6
    if (idim == 2) m = 3
    do pass = 1, 2
      if (pass == 1) write(o, '(A)') '== 18'
      if (pass == 2) write(o, '(A)') '== 16'
      write(o, '(/,4X,''   N:'',I5,''  FACTOR :'',F10.4)') n, fac
      write(o, '(/,6X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
      if (m == 6) then
        write(o, '(2X,''     '',5X,''   FX,'',A3,6X,''   FY,'',A3,6X,''   FZ,'',A3,4X,''   MX,'',A3,A1,A2,3X,''   MY,'',A3,A1,A2,3X,''   MZ,'',A3,A1,A2,5X)') &
          F, F, F, F, '-', L, F, '-', L, F, '-', L
      else
        write(o, '(2X,''     '',5X,''   FX,'',A3,6X,''   FY,'',A3,2X,''   MZ,'',A3,A1,A2,5X)') F, F, F, '-', L
      end if
      call wrblank(o, 7)
      do k = 1, m
        call wrreal(o, 15, 5, cvkip(ld(k)))
      end do
      call wreol(o)
      write(o, '(/,6X,''* DISPLACEMENT OF PILE CAP AT ORIGIN *'')')
      if (m == 6) then
        write(o, '(2X,''     '',5X,''   UX,'',A2,7X,''   UY,'',A2,7X,''   UZ,'',A2,7X,''   RX,'',A3,6X,''   RY,'',A3,6X,''   RZ,'',A3,6X)') &
          L, L, L, R, R, R
      else
        write(o, '(2X,''     '',5X,''   UX,'',A2,7X,''   UY,'',A2,7X,''   RZ,'',A3,6X)') L, L, R
      end if
      call wrblank(o, 7)
      do k = 1, m
        call wrreal(o, 15, 5, dp(k))
      end do
      call wreol(o)
    end do
    write(o, '(A)') '== 14'
    write(o, '(4X,''    1'',''   N:'',I5,''  FACTOR :'',F10.4)') n, fac
    write(o, '(6X,''* COMPUTATION ON PILE CAP *'')')
    write(o, '(6X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    call wrblank(o, 7)
    do k = 1, m
      call wrreal(o, 18, 8, ld(k)); call wrblank(o, 5)
    end do
    call wreol(o)
    write(o, '(6X,''* DISPLACEMENT OF PILE CAP AT ORIGIN *'')')
    call wrblank(o, 7)
    do k = 1, m
      call wrreal(o, 18, 8, dp(k)); call wrblank(o, 5)
    end do
    call wreol(o)
  end subroutine
end module

module envref
  use fix
  implicit none
  integer, parameter :: ngrp = 2, nn = 2
  real(8) :: h
contains
  real(8) function fe(e)
    integer, intent(in) :: e
    fe = 1d0
    if (e == 1) fe = -0.5d0
    if (e == 2) fe = 2d0
  end function
  ! the fixture: pile-top sets, node tables, cap envelope
  real(8) function glob(g, k, e)
    integer, intent(in) :: g, k, e
    if (k <= 6) then
      glob = 0.0625d0 * g * k * (-1)**(k + 1)
    else if (k <= 12) then
      glob = 1500d0 * g * (k - 6) * (-1)**k
    else
      glob = 2500d0 * g
    end if
    glob = glob * fe(e)
  end function
  real(8) function loc(g, k, e)
    integer, intent(in) :: g, k, e
    if (k <= 6) then
      loc = -0.03125d0 * g * k
    else
      loc = 1250d0 * g * (k - 6)
    end if
    loc = loc * fe(e)
  end function
  real(8) function nd(g, pos, q, e)
    integer, intent(in) :: g, pos, q, e
    nd = (100d0 * q + 10d0 * (pos - 4) + g) * (-1)**q * fe(e)
  end function
  real(8) function capv(which, k, e)
    integer, intent(in) :: which, k, e
    real(8), parameter :: cl(6) = (/ -6000d0, 150d0, -250d0, 1800d0, -1200d0, 60d0 /)
    real(8), parameter :: cd(6) = (/ -0.012d0, 0.0034d0, -0.0005d0, 0.0001d0, -0.0002d0, 0.00003d0 /)
    if (which == 1) then
      capv = cl(k)
    else
      capv = cd(k)
    end if
    if (e == 2) capv = -2d0 * capv
  end function
  ! a value as the scratch file hands it back
  real(8) function viaG(x)
    real(8), intent(in) :: x
    character(12) :: s
    write(s, '(1P,G12.5)') x
    read(s, '(E12.4)') viaG
  end function
  real(8) function viaE(x)
    real(8), intent(in) :: x
    character(12) :: s
    write(s, '(E12.5)') x
    read(s, '(E12.4)') viaE
  end function
  real(8) function viaF(x)
    real(8), intent(in) :: x
    character(11) :: s
    write(s, '(F11.4)') x
    read(s, '(F11.4)') viaF
  end function
  subroutine minmaxn(i, n, v, vmin, vmax, pmin, pmax)
    integer, intent(in) :: i, n
    real(8), intent(in) :: v(*)
    real(8), intent(inout) :: vmin(*), vmax(*)
    integer, intent(inout) :: pmin(*), pmax(*)
    integer :: j
    do j = 1, n
      if (i == 1) then
        vmin(j) = v(j); vmax(j) = v(j); pmin(j) = 1; pmax(j) = 1
      else
        if (v(j) < vmin(j)) then
          vmin(j) = v(j); pmin(j) = i
        end if
        if (v(j) > vmax(j)) then
          vmax(j) = v(j); pmax(j) = i
        end if
      end if
    end do
  end subroutine
  ! the pile-top values of one table as read back: S, Q, group, extreme
  subroutine toprow(s, q, g, e, v)
    integer, intent(in) :: s, q, g, e
    real(8), intent(out) :: v(7)
    integer :: k
    do k = 1, 7
      if (q == 1) then
        if (k == 7) then
          v(k) = 0d0
        else if (s == 1) then
          v(k) = viaG(glob(g, k, e))
        else
          v(k) = viaG(loc(g, k, e))
        end if
      else
        if (k == 7) then
          v(k) = viaG(cvkip(glob(g, 13, e)))
        else if (s == 1) then
          v(k) = viaG(cvkip(glob(g, k + 6, e)))
        else
          v(k) = viaG(cvkip(loc(g, k + 6, e)))
        end if
      end if
    end do
  end subroutine
  ! the node extremes of one group as read back: side 1 minima, 2 maxima
  subroutine extrow(side, g, e, v, d)
    integer, intent(in) :: side, g, e
    real(8), intent(out) :: v(29), d(29)
    integer :: q, pos
    real(8) :: x
    do q = 1, 29
      v(q) = nd(g, 4, q, e); d(q) = 0d0
      do pos = 5, 4 + nn
        x = nd(g, pos, q, e)
        if ((side == 1 .and. x < v(q)) .or. (side == 2 .and. x > v(q))) then
          v(q) = x; d(q) = (pos - 4) * h
        end if
      end do
      if (q >= 9 .and. q <= 23) v(q) = cvkip(v(q))
      v(q) = viaE(v(q)); d(q) = viaF(d(q) * ft)
    end do
  end subroutine
  subroutine toptitles(u, which, lead)
    integer, intent(in) :: u, which
    character(*), intent(in) :: lead
    select case (which)
    case (1)
      write(u, '(5X,A,'' DISP. X,'',A2,3X,''DISP. Y,'',A2,3X,''DISP. Z,'',A2,3X,''ROT. X,'',A3,3X,''ROT. Y,'',A3,3X,''ROT. Z,'',A3,2X)') &
        lead, L, L, L, R, R, R
    case (2)
      write(u, '(5X,A,'' FOR. X,'',A3,3X,''FOR. Y,'',A3,3X,''FOR. Z,'',A3,1X,''MOM X,'',A3,A1,A2,1X,''MOM Y,'',A3,A1,A2,1X,''MOM Z,'',A3,A1,A2)') &
        lead, F, F, F, F, '-', L, F, '-', L, F, '-', L
    case (3)
      write(u, '(5X,A,'' DISP. x,'',A2,3X,''DISP. y,'',A2,3X,''DISP. z,'',A2,3X,''ROT. x,'',A3,3X,''ROT. y,'',A3,3X,''ROT. z,'',A3,2X)') &
        lead, L, L, L, R, R, R
    case (4)
      write(u, '(5X,A,''  AXIAL,'',A3,4X,''LAT. y,'',A3,3X,''LAT. z,'',A3,1X,''MOM x,'',A3,A1,A2,1X,''MOM y,'',A3,A1,A2,1X,''MOM z,'',A3,A1,A2)') &
        lead, F, F, F, F, '-', L, F, '-', L, F, '-', L
    end select
  end subroutine
  subroutine closing(u, vmin, vmax, pmin, pmax, from, n)
    integer, intent(in) :: u, from, n
    real(8), intent(in) :: vmin(7), vmax(7)
    integer, intent(in) :: pmin(7), pmax(7)
    integer :: j
    write(u, '(5X,''  MINIMUM  '')', advance='no')
    do j = from, from + n - 1
      call wrreal(u, 13, 4, vmin(j))
    end do
    call wreol(u)
    write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') (pmin(j), j = from, from + n - 1)
    write(u, '(5X,''  MAXIMUM  '')', advance='no')
    do j = from, from + n - 1
      call wrreal(u, 13, 4, vmax(j))
    end do
    call wreol(u)
    write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') (pmax(j), j = from, from + n - 1)
  end subroutine
  subroutine pilesum(s, q, e)
    integer, intent(in) :: s, q, e
    real(8) :: v(29), d(29), vmin(29), vmax(29)
    integer :: pmin(29), pmax(29), i, j, k, which
    character(5) :: lab
    vmin = 0d0; vmax = 0d0; pmin = 1; pmax = 1
    which = q
    if (s == 2) which = 2 + q
    if (s == 2 .and. q == 3) then
      write(18, '(/,5X,'' PILE GROUP '',2X,''STRESS,'',A3,A1,A2,A2,A1,/,6X,''**********'',2X,''****************'')') &
        F, '/', L, '**', '2'
    else if (s <= 2) then
      if (q == 1) write(18, '(7X,''* PILE TOP DISPLACEMENTS *'')')
      if (q == 2) write(18, '(/,7X,''* PILE TOP REACTIONS *'')')
      write(18, '()')
      if (which == 4) then
        call toptitles(18, which, ' PILE GROUP ')
      else
        call toptitles(18, which, ' PILE GROUP  ')
      end if
      write(18, '(6X,''**********'',6(2X,''***********''))')
      if (which == 1) write(30, '(/,7X,''* PILE TOP DISPLACEMENTS, GLOBAL *'')')
      if (which == 2) write(30, '(/,7X,''* PILE TOP REACTIONS, GLOBAL *'')')
      if (which == 3) write(30, '(/,7X,''* PILE TOP DISPLACEMENTS, LOCAL *'')')
      if (which == 4) write(30, '(/,7X,''* PILE TOP REACTIONS, LOCAL *'')')
      if (which == 4) then
        call toptitles(30, which, '            ')
      else
        call toptitles(30, which, '             ')
      end if
      write(30, '(6X,10X,6(2X,''***********''))')
    else
      if (q == 1) write(18, '(/,7X,''* MINIMUM VALUES AND LOCATIONS *'')')
      if (q == 2) write(18, '(/,7X,''* MAXIMUM VALUES AND LOCATIONS *'')')
      call colhead(18, 3, .true.)
      if (q == 1) call colhead(30, 3, .true.)
    end if
    do i = 1, ngrp
      if (s <= 2) then
        call toprow(s, min(q, 2), i, e, v)
        call wrblank(18, 5); call wrint(18, 6, i); call wrblank(18, 5)
        if (q == 3) then
          call wrreal(18, 13, 4, v(7))
        else
          do k = 1, 6
            call wrreal(18, 13, 4, v(k))
          end do
        end if
        call wreol(18)
        if (q == 3) then
          call minmaxn(i, 7, v, vmin, vmax, pmin, pmax)
        else
          call minmaxn(i, 6, v, vmin, vmax, pmin, pmax)
        end if
      else
        call extrow(q, i, e, v, d)
        call wrblank(18, 1); call wrint(18, 8, i); call wrblank(18, 1)
        do j = 1, 29
          if (sel(j) > 0) call wrreal(18, 12, 4, v(j))
        end do
        call wreol(18)
        call minmaxn(i, 29, v, vmin, vmax, pmin, pmax)
        lab = 'x(' // DL // ')'
        call wrblank(18, 5)
        write(18, '(A5)', advance='no') lab
        do j = 1, 29
          if (sel(j) > 0) call wrreal(18, 12, 4, d(j))
        end do
        call wreol(18)
      end if
    end do
    write(18, '()')
    if (s <= 2) then
      if (q == 3) then
        call closing(18, vmin, vmax, pmin, pmax, 7, 1)
      else
        call closing(18, vmin, vmax, pmin, pmax, 1, 6)
        call closing(30, vmin, vmax, pmin, pmax, 1, 6)
      end if
    else
      do k = 18, 30, 12
        if (q == 1) write(k, '(6X,''Min.'')', advance='no')
        if (q == 2) write(k, '(6X,''Max.'')', advance='no')
        do j = 1, 29
          if (sel(j) <= 0) cycle
          if (q == 1) call wrreal(k, 12, 4, vmin(j))
          if (q == 2) call wrreal(k, 12, 4, vmax(j))
        end do
        call wreol(k)
        write(k, '(3X,''Pile N.  '')', advance='no')
        do j = 1, 29
          if (sel(j) <= 0) cycle
          if (q == 1) call wrint(k, 6, pmin(j))
          if (q == 2) call wrint(k, 6, pmax(j))
          call wrblank(k, 6)
        end do
        call wreol(k)
      end do
    end if
  end subroutine
  subroutine sumtabs(e)
    integer, intent(in) :: e
    write(18, '(/,/,7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM'',/,7X,''---------------------------------------'',/)')
    call pilesum(1, 1, e)
    call pilesum(1, 2, e)
    write(18, '(/,/,7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)'',/,7X,''---------------------------------------'',/)')
    call pilesum(2, 1, e)
    call pilesum(2, 2, e)
    call pilesum(2, 3, e)
    write(18, '(/,7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    write(30, '(/,7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    call pilesum(3, 1, e)
    call pilesum(3, 2, e)
  end subroutine
  ! the pile-top table of one pile group on unit 16, its last value left
  ! on an open line
  subroutine toptable(g, e)
    integer, intent(in) :: g, e
    integer :: k
    write(16, '(/,/,7X,''* PILE GROUP *'',I6)') g
    write(16, '(/,/,8X,''* PILE TOP DISPLACEMENTS AND REACTIONS *'',/)')
    write(16, '(/,7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM'',/,7X,''---------------------------------------'',/)')
    write(16, '(/,5X,'' DISP. X,'',A2,3X,''DISP. Y,'',A2,3X,''DISP. Z,'',A2,3X,''ROT. X,'',A3,3X,''ROT. Y,'',A3,3X,''ROT. Z,'',A3,2X)') &
      L, L, L, R, R, R
    call wrblank(16, 3)
    do k = 1, 6
      call wrreal(16, 13, 4, glob(g, k, e))
    end do
    call wreol(16)
    write(16, '(/,5X,'' FOR. X,'',A3,3X,''FOR. Y,'',A3,3X,''FOR. Z,'',A3,2X,''MOM X,'',A3,A1,A2,1X,''MOM Y,'',A3,A1,A2,1X,''MOM Z,'',A3,A1,A2)') &
      F, F, F, F, '-', L, F, '-', L, F, '-', L
    call wrblank(16, 3)
    do k = 7, 12
      call wrreal(16, 13, 4, cvkip(glob(g, k, e)))
    end do
    call wreol(16)
    write(16, '(/,5X,''STR,'',A3,A1,A2,A2,A1)') F, '/', L, '**', '2'
    call wrblank(16, 3)
    call wrreal(16, 13, 4, cvkip(glob(g, 13, e)))
    call wreol(16)
    write(16, '(/,/,7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)'',/,7X,''---------------------------------------'',/)')
    write(16, '(/,5X,'' DISP. x,'',A2,3X,''DISP. y,'',A2,3X,''DISP. z,'',A2,3X,''ROT. x,'',A3,3X,''ROT. y,'',A3,3X,''ROT. z,'',A3,2X)') &
      L, L, L, R, R, R
    call wrblank(16, 3)
    do k = 1, 6
      call wrreal(16, 13, 4, loc(g, k, e))
    end do
    call wreol(16)
    write(16, '(/,5X,''  AXIAL,'',A3,3X,''LAT. y,'',A3,3X,''LAT. z,'',A3,2X,''MOM x,'',A3,A1,A2,1X,''MOM y,'',A3,A1,A2,1X,''MOM z,'',A3,A1,A2)') &
      F, F, F, F, '-', L, F, '-', L, F, '-', L
    call wrblank(16, 3)
    do k = 7, 12
      call wrreal(16, 13, 4, cvkip(loc(g, k, e)))
    end do
    call wreol(16)
    write(16, '(/,5X,''STR,'',A3,A1,A2,A2,A1)') F, '/', L, '**', '2'
    call wrreal(16, 13, 4, cvkip(glob(g, 13, e)))
  end subroutine
  ! kind 0 (print level 0), 1 (envelope print level 0) or 2 (level 1)
  subroutine envewr(kind, e)
    integer, intent(in) :: kind, e
    integer :: g, k, u, lead, w, n
    character(17) :: env
    character(17) :: nam
    character(1) :: num
    character(16) :: txt
    real(8) :: v(6)
    if (e > 0) then
      num = '1'; txt = 'MINIMUM ENVELOPE'
      if (e == 2) then
        num = '2'; txt = 'MAXIMUM ENVELOPE'
      end if
      if (kind == 1) then
        do u = 16, 18, 2
          write(u, '(/,/,/,5X,''LOAD CASE ENV : '',A1,/,5X,''CASE NAME     : '',A16)') num, txt
        end do
        write(19, '(''LOAD CASE ENV : '',A1,/,6X,A16)') num, txt
      else
        do u = 16, 18, 2
          write(u, '(/,/,/,5X,''LOAD COMB. ENV : '',A1,/,5X,''COMB. NAME     : '',A16)') num, txt
        end do
        write(19, '(''LOAD COMB. ENV : '',A1,/,6X,A16)') num, txt
      end if
      write(19, '(''    1 CALCULATED AND PRINTED'')')
      do u = 16, 18, 2
        w = 18; n = 5; lead = 8
        if (u == 18) then
          w = 19; n = 4; lead = 5
        end if
        write(u, '(/,/,/,5X,''* TABLE L *   COMPUTATION ON PILE CAP'')')
        write(u, '(/,/,5X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
        write(u, '(/,/,11X,''VERT. LOAD,'',A4,4X,''HOR. LOAD Y,'',A4,3X,''HOR. LOAD Z,'',A4)') F4, F4, F4
        call wrblank(u, lead)
        do k = 1, 3
          call wrreal(u, w, n, cvkip(capv(1, k, e)))
        end do
        call wreol(u)
        write(u, '(/,10X,''MOMENT X ,'',A3,A1,A2,4X,''MOMENT Y,'',A3,A1,A2,4X,''MOMENT Z,'',A3,A1,A2)') &
          F, '-', L, F, '-', L, F, '-', L
        call wrblank(u, lead)
        do k = 4, 6
          call wrreal(u, w, n, cvkip(capv(1, k, e)))
        end do
        call wreol(u)
        write(u, '(/,/,5X,''* DISPLACEMENT OF GROUPED PILE '',''FOUNDATION AT ORIGIN *'')')
        write(u, '(/,/,10X,''  VERTICAL ,'',A2,6X,''HORIZONTAL Y,'',A2,5X,''HORIZONTAL Z,'',A2)') L, L, L
        call wrblank(u, lead)
        do k = 1, 3
          call wrreal(u, w, n, capv(2, k, e))
        end do
        call wreol(u)
        write(u, '(/,10X,''ANGLE ROT. X,'',A3,4X,''ANGLE ROT. Y,'',A3,4X,''ANGLE ROT. Z,'',A3)') R, R, R
        call wrblank(u, lead)
        do k = 4, 6
          call wrreal(u, w, n, capv(2, k, e))
        end do
        call wreol(u)
      end do
      write(16, '(/,/,/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
      write(18, '(/,/,/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
      write(30, '(/,5X,''* TABLE M *   COMPUTATION ON INDIVIDUAL PILE'')')
    end if
    do g = 1, ngrp
      if (kind == 2) call toptable(g, e)
    end do
    call sumtabs(e)
    v = 0
  end subroutine
end module

module ptopref
  use envref
  implicit none
contains
  ! the pushover point's extreme-value tables and hinge table on the
  ! summary (and, at print level 2, the report), for ngrp = 2 piles of
  ! the envelope fixture (current values) with hinge marks about z at
  ! positions 5 and 6 of pile 2 and about y at position 4 of pile 1
  subroutine ptopsum(u, kind, what)
    integer, intent(in) :: u, kind, what
    real(8) :: v(29), d(29), vmin(29), vmax(29), lmin(29), lmax(29)
    integer :: pmin(29), pmax(29), i, j
    character(5) :: lab
    vmin = 0; vmax = 0; lmin = 0; lmax = 0; pmin = 1; pmax = 1; lab = ' '
    if (kind == 2) then
      if (what == 1) then
        write(u, '(/,7X,''* PILE TOP DISPLACEMENTS, LOCAL *'')')
        write(u, '(5X,''             '','' DISP. x,'',A2,3X,''DISP. y,'',A2,3X,''DISP. z,'',A2,3X,''ROT. x,'',A3,3X,''ROT. y,'',A3,3X,''ROT. z,'',A3,2X)') &
          L, L, L, R, R, R
      else
        write(u, '(/,7X,''* PILE TOP REACTIONS, LOCAL *'')')
        write(u, '(5X,''            '',''  AXIAL,'',A3,4X,''LAT. y,'',A3,3X,''LAT. z,'',A3,2X,''MOM x,'',A3,A1,A2,1X,''MOM y,'',A3,A1,A2,1X,''MOM z,'',A3,A1,A2)') &
          F, F, F, F, '-', L, F, '-', L, F, '-', L
      end if
      do i = 1, ngrp
        call toprow(2, what, i, 0, v)
        call minmaxn(i, 6, v, vmin, vmax, pmin, pmax)
      end do
      write(u, '(5X,''  MINIMUM  '')', advance='no')
      do j = 1, 6
        call wrreal(u, 13, 4, vmin(j))
      end do
      call wreol(u)
      write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') (pmin(j), j = 1, 6)
      write(u, '(5X,''  MAXIMUM  '')', advance='no')
      do j = 1, 6
        call wrreal(u, 13, 4, vmax(j))
      end do
      call wreol(u)
      write(u, '(5X,''  Pile N. '',4X,6(I6,7X),I7)') (pmax(j), j = 1, 6)
    else
      if (what == 1) then
        if (u == 18) call colhead(u, 7, .false.)
        if (u == 16) call colhead(u, 7, .false.)
      end if
      do i = 1, ngrp
        call extrow(what, i, 0, v, d)
        lab = 'x(' // DL // ')'
        do j = 1, 29
          if (i == 1) then
            pmin(j) = 1; pmax(j) = 1; vmin(j) = v(j); vmax(j) = v(j); lmin(j) = d(j); lmax(j) = d(j)
          else
            if (v(j) < vmin(j)) then
              vmin(j) = v(j); pmin(j) = i; lmin(j) = d(j)
            end if
            if (v(j) > vmax(j)) then
              vmax(j) = v(j); pmax(j) = i; lmax(j) = d(j)
            end if
          end if
        end do
      end do
      if (what == 1) write(u, '(10X,''Min.'')', advance='no')
      if (what == 2) write(u, '(10X,''Max.'')', advance='no')
      do j = 1, 29
        if (sel(j) <= 0) cycle
        if (what == 1) call wrreal(u, 12, 4, vmin(j))
        if (what == 2) call wrreal(u, 12, 4, vmax(j))
      end do
      call wreol(u)
      write(u, '(7X,''Pile N.  '')', advance='no')
      do j = 1, 29
        if (sel(j) <= 0) cycle
        if (what == 1) call wrint(u, 6, pmin(j))
        if (what == 2) call wrint(u, 6, pmax(j))
        call wrblank(u, 6)
      end do
      call wreol(u)
      call wrblank(u, 9)
      write(u, '(A5)', advance='no') lab
      do j = 1, 29
        if (sel(j) <= 0) cycle
        if (what == 1) call wrreal(u, 12, 4, lmin(j))
        if (what == 2) call wrreal(u, 12, 4, lmax(j))
      end do
      call wreol(u)
    end if
  end subroutine
  subroutine hingeline(u, p, dir, depth)
    integer, intent(in) :: u, p
    character(5), intent(in) :: dir
    real(8), intent(in) :: depth
    call wrblank(u, 5); call wrint(u, 6, p); call wrblank(u, 5)
    write(u, '(A5)', advance='no') dir
    call wrblank(u, 5)
    call wrreal(u, 13, 4, depth * ft)
    call wreol(u)
  end subroutine
  ! everything ENVEWRP writes on unit u (18, or 16 at print level 2) after
  ! its pile loop
  subroutine envewrp(u, si)
    integer, intent(in) :: u
    logical, intent(in) :: si
    call ptopsum(u, 2, 1)
    call ptopsum(u, 2, 2)
    write(u, '(/,7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    call ptopsum(u, 3, 1)
    call ptopsum(u, 3, 2)
    write(u, '(/,7X,''* FORMATION OF PLASTIC HINGES IN PILES *   '')')
    if (si) then
      write(u, '(/,7X,'' PILE     DIR          DEPTH  (M)          '')')
    else
      write(u, '(/,7X,'' PILE     DIR          DEPTH  (FT)         '')')
    end if
    call hingeline(u, 2, 'Z-DIR', h)
    call hingeline(u, 1, 'Y-DIR', 0d0)
  end subroutine
end module

program report_ref
  use capref
  use ptopref
  implicit none
  real(8) :: ld(6), dp(6)
  integer :: isys, k, e, u
  character(2) :: sysn(2) = (/ 'en', 'si' /)
  character(64) :: name
  integer :: kinds(3) = (/ 0, 1, 2 /), exts(3) = (/ 0, 1, 2 /)
  ! pushover cap tables
  open(40, file='capout.ref', status='replace')
  ld = (/ 250000d0, -12345.678d0, 3.5d-7, 1.8d6, -2.25d5, 0d0 /)
  dp = (/ 0.0125d0, -3.4d-4, 7.5d-9, 1.0d-3, -2.5d-5, 0d0 /)
  do isys = 1, 2
    call labels(isys == 2)
    write(40, '(A,A)') '#3d ', sysn(isys)
    call capout(40, 3, 3, 0.3d0, ld, dp)
    write(40, '(A,A)') '#2d ', sysn(isys)
    call capout(40, 2, 12, 1.25d0, ld, dp)
  end do
  close(40)
  ! envelope and analysis writer, units 16, 18, 19, 30 per call
  do isys = 1, 2
    call labels(isys == 2)
    h = 30d0
    if (isys == 2) h = 0.5d0
    do k = 1, 3
      e = exts(k)
      do u = 16, 30
        if (u /= 16 .and. u /= 18 .and. u /= 19 .and. u /= 30) cycle
        write(name, '(A,A,A,I1,I1,A,I2,A)') 'tmp_env_', sysn(isys), '_', kinds(k), e, '_', u, '.txt'
        open(u, file=trim(name), status='replace')
      end do
      call envewr(kinds(k), e)
      close(16); close(18); close(19); close(30)
    end do
    ! pushover point: summary and report at print level 2
    do u = 16, 18, 2
      write(name, '(A,A,A,I2,A)') 'tmp_ptop_', sysn(isys), '_', u, '.txt'
      open(u, file=trim(name), status='replace')
      call envewrp(u, isys == 2)
      close(u)
    end do
  end do
end program
