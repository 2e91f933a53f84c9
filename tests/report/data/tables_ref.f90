! Reference texts of the plane model's per-pile tables, written with a
! reference Fortran compiler from the FORMATs and item layouts of the
! tables' description: the output results file (16), the output summary
! file (18) and the case summary scratch file (30) of one analysis of two
! pile groups, and the output results and summary files of a pushover
! point with plastic hinges in English and SI units.  The pile result
! scratch file is written and read back with its own record layouts, so
! the summary values are those of the file.  make_expected.sh runs it;
! tests/report/test_tables2d.cpp compares the system's output with it.
module tabprims
  use prims
  implicit none
  character(3) :: ff = 'KIP', rr = 'RAD'
  character(2) :: ll = 'IN', dl = 'FT'
  character(4) :: f4 = 'KIPS'
  logical :: kips = .true., si = .false.
contains
  real(8) function cvkip(x)
    real(8), intent(in) :: x
    cvkip = x
    if (kips) cvkip = x / 1000d0
  end function
  real(8) function cvft(x)
    real(8), intent(in) :: x
    cvft = x
    if (.not. si) cvft = x / 12d0
  end function
end module

module titles
  use tabprims
  implicit none
  character(10) :: t1(29), t2(29), t3(29), tx(4)
  character(6) :: tp(4)
contains
  subroutine set_titles()
    integer :: j
    do j = 1, 29
      t1(j) = ' '; t2(j) = ' '; t3(j) = ' '
    end do
    tx(1) = '     x    '; tx(2) = ' '; tx(3) = '    '//dl//'    '; tx(4) = '**********'
    tp(1) = ' PILE '; tp(2) = ' '; tp(3) = ' x('//ll//')'; tp(4) = '******'
    t1(1) = '  DISPL.  '; t2(1) = '   x-DIR  '; t3(1) = '    '//ll//'    '
    t1(2) = '  DISPL.  '; t2(2) = '   y-DIR  '; t3(2) = t3(1)
    t1(5) = '  DISPL.  '; t2(5) = '   X-DIR  '; t3(5) = t3(1)
    t1(6) = '  DISPL.  '; t2(6) = '   Y-DIR  '; t3(6) = t3(1)
    t1(9) = '  BENDING '; t2(9) = '  MOMENT  '; t3(9) = '  '//ff//'-'//ll//'  '
    t1(12) = '   SHEAR  '; t2(12) = '   FORCE  '; t3(12) = '    '//ff//'   '
    t1(15) = '   SOIL   '; t2(15) = ' REACTION '; t3(15) = '  '//ff//'/'//ll//'  '
    t1(18) = '   AXIAL  '; t2(18) = '   FORCE  '; t3(18) = t3(12)
    t1(19) = '   TOTAL  '; t2(19) = '  STRESS  '; t3(19) = ' '//ff//'/'//ll//'**2'
    t1(20) = ' FLEXURAL '; t2(20) = ' RIGIDITY '; t3(20) = ' '//ff//'-'//ll//'**2'
    t1(22) = 'DISTRIBUT.'; t2(22) = '   LOAD   '; t3(22) = t3(15)
  end subroutine
  ! column headings: mode 0 (16, depth column), 1 (18), 2 (30), 3 (16), 4 (18)
  subroutine colhead(mode, sel)
    integer, intent(in) :: mode, sel(29)
    integer :: u, lead, nl, l, j
    integer, parameter :: units(0:4) = (/16, 18, 30, 16, 18/), leads(0:4) = (/2, 3, 3, 7, 7/)
    u = units(mode); lead = leads(mode)
    nl = 4
    if (mode >= 3) nl = 3
    call wreol(u)
    do l = 1, nl
      call wrblank(u, lead)
      if (mode == 0) then
        call puttext(u, ' '//tx(l)//' ')
      else
        call puttext(u, ' '//tp(l)//' ')
      end if
      do j = 1, 29
        if (sel(j) <= 0) cycle
        select case (l)
        case (1); call puttext(u, ' '//t1(j)//' ')
        case (2); call puttext(u, ' '//t2(j)//' ')
        case (3); call puttext(u, ' '//t3(j)//' ')
        case default; call puttext(u, ' **********'//' ')
        end select
      end do
      call wreol(u)
    end do
  end subroutine
end module

module scratch
  use tabprims
  implicit none
  ! what the readers take back from the pile result scratch file
  integer :: ngrp
  real(8) :: top(2, 4, 4)             ! group, record 1..4, value
  integer :: topnum(2, 4)
  real(8) :: ext(2, 2, 29), dep(2, 2, 29)  ! group, 1 min / 2 max, quantity
  integer :: extnum(2, 2)
  character(5) :: lab(2, 2)
contains
  ! the eight records of pile group g, written and read back
  subroutine records(g, pt1, pt2, nd, last, h)
    integer, intent(in) :: g, last
    real(8), intent(in) :: pt1(7), pt2(6), nd(207, 29), h
    real(8) :: vmin(29), vmax(29), dmin(29), dmax(29), r(4), v
    character(500) :: rec
    integer :: i, j, k
    write(rec, '(5X,I6,6X,1P,6(G12.5,2X))') g, pt1(1:3)
    read(rec, '(5X,I6,6X,6(E12.4,2X))') topnum(g, 1), top(g, 1, 1:3)
    r = (/cvkip(pt1(4)), cvkip(pt1(5)), cvkip(pt1(6)), cvkip(pt1(7))/)
    write(rec, '(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)') g, r
    read(rec, '(5X,I6,6X,6(E12.4,2X))') topnum(g, 2), top(g, 2, 1:4)
    write(rec, '(5X,I6,6X,1P,6(G12.5,2X))') g, pt2(1:3)
    read(rec, '(5X,I6,6X,6(E12.4,2X))') topnum(g, 3), top(g, 3, 1:3)
    r = (/cvkip(pt2(4)), cvkip(pt2(5)), cvkip(pt2(6)), cvkip(pt1(7))/)
    write(rec, '(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)') g, r
    read(rec, '(5X,I6,6X,6(E12.4,2X))') topnum(g, 4), top(g, 4, 1:4)
    ! node extremes: head first, strict comparisons further down
    vmin = nd(4, :); vmax = nd(4, :); dmin = 0d0; dmax = 0d0
    do i = 1, last - 4
      do j = 1, 29
        v = nd(i + 4, j)
        if (v < vmin(j)) then
          vmin(j) = v; dmin(j) = i * h
        end if
        if (v > vmax(j)) then
          vmax(j) = v; dmax(j) = i * h
        end if
      end do
    end do
    do j = 9, 23
      vmin(j) = cvkip(vmin(j)); vmax(j) = cvkip(vmax(j))
    end do
    do k = 1, 2
      if (k == 1) then
        write(rec, '(1X,I8,2X,29(2X,E12.5))') g, vmin
      else
        write(rec, '(1X,I8,2X,29(2X,E12.5))') g, vmax
      end if
      read(rec, '(I9,4X,29(E12.5,2X))') extnum(g, k), ext(g, k, :)
      if (k == 1) then
        write(rec, '(1X,4X,''x('',A2,'')'',1X,29(3X,F11.4))') dl, (cvft(dmin(j)), j = 1, 29)
      else
        write(rec, '(1X,4X,''x('',A2,'')'',1X,29(3X,F11.4))') dl, (cvft(dmax(j)), j = 1, 29)
      end if
      read(rec, '(5X,A5,4X,F11.4,28(3X,F11.4))') lab(g, k), dep(g, k, :)
    end do
  end subroutine
end module

module tables
  use tabprims
  use titles
  use scratch
  implicit none
  character(46) :: hy = '       ---------------------------------------'
contains
  subroutine minmaxn(i, n, v, mn, mx, pn, px)
    integer, intent(in) :: i, n
    real(8), intent(in) :: v(n)
    real(8), intent(inout) :: mn(n), mx(n)
    integer, intent(inout) :: pn(n), px(n)
    integer :: j
    if (n < 1) return
    if (i == 1) then
      mn = v; mx = v; pn = 1; px = 1
    end if
    do j = 1, n
      if (v(j) > mx(j)) then
        mx(j) = v(j); px(j) = i
      end if
      if (v(j) < mn(j)) then
        mn(j) = v(j); pn(j) = i
      end if
    end do
  end subroutine
  subroutine top_titles(kind, what, t, ul, n)
    integer, intent(in) :: kind, what
    character(*), intent(out) :: t, ul
    integer, intent(out) :: n
    if (what == 1) then
      if (kind == 1) then
        t = ' DISP. X,'//ll//'   DISP. Y,'//ll//'   ROT. Z,'//rr
      else
        t = ' DISP. x,'//ll//'   DISP. y,'//ll//'   ROT. z,'//rr
      end if
      ul = '  ***********  ***********  ***********'
      n = 3
    else
      if (kind == 1) then
        t = ' FOR. X,'//ff//'   FOR. Y,'//ff//'   MOM Z,'//ff//'-'//ll//'  STRESS,'//ff//'/'//ll//'**'//'2'
      else
        t = '  AXIAL,'//ff//'   LAT. y,'//ff//'   MOM z,'//ff//'-'//ll//'  STRESS,'//ff//'/'//ll//'**'//'2'
      end if
      ul = '  ***********  ***********  ************  ****************'
      n = 4
    end if
  end subroutine
  subroutine top_rows(u, n, mn, mx, pn, px)
    integer, intent(in) :: u, n, pn(n), px(n)
    real(8), intent(in) :: mn(n), mx(n)
    integer :: j, s
    do s = 1, 2
      call wrblank(u, 7)
      if (s == 1) call puttext(u, '  MINIMUM ')
      if (s == 2) call puttext(u, '  MAXIMUM ')
      call wrblank(u, 2)
      do j = 1, n
        if (s == 1) call wrreal(u, 11, 4, mn(j))
        if (s == 2) call wrreal(u, 11, 4, mx(j))
        call wrblank(u, 2)
      end do
      call wreol(u)
      if (s == 1) write(u, '(7X,''  Pile G. '',2X,I6,10(7X,I6))') pn
      if (s == 2) write(u, '(7X,''  Pile G. '',2X,I6,10(7X,I6))') px
    end do
  end subroutine
  ! one table of an analysis: kind 1 global, 2 pile axes, 3 effects
  subroutine extab2d(kind, what, sel)
    integer, intent(in) :: kind, what, sel(29)
    character(120) :: t, ul
    integer :: n, i, j, rec, pn(29), px(29), u
    real(8) :: mn(29), mx(29), v(29)
    n = 1; mn = 0d0; mx = 0d0; pn = 1; px = 1
    if (kind == 3) then
      if (what == 1) write(18, '(/7X,''* MINIMUM VALUES AND LOCATIONS *'')')
      if (what == 2) write(18, '(/7X,''* MAXIMUM VALUES AND LOCATIONS *'')')
      call colhead(1, sel)
      if (what == 1) call colhead(2, sel)
    else
      if (what == 1) write(18, '(7X,''* PILE TOP DISPLACEMENTS *'')')
      if (what == 2) write(18, '(/7X,''* PILE TOP REACTIONS *'')')
      if (kind == 1 .and. what == 1) write(30, '(/7X,''* PILE TOP DISPLACEMENTS, GLOBAL *'')')
      if (kind == 1 .and. what == 2) write(30, '(/7X,''* PILE TOP REACTIONS, GLOBAL *'')')
      if (kind == 2 .and. what == 1) write(30, '(/7X,''* PILE TOP DISPLACEMENTS, LOCAL *'')')
      if (kind == 2 .and. what == 2) write(30, '(/7X,''* PILE TOP REACTIONS, LOCAL *'')')
      call top_titles(kind, what, t, ul, n)
      write(18, '(/6X,'' PILE GROUP '',A)') trim(t)
      write(18, '(7X,''**********'',A)') trim(ul)
      write(30, '(6X,12X,A)') trim(t)
      write(30, '(7X,10X,A)') trim(ul)
    end if
    do i = 1, ngrp
      if (kind /= 3) then
        rec = 2 * (kind - 1) + what
        v(1:n) = top(i, rec, 1:n)
        call wrblank(18, 7); call wrint(18, 6, topnum(i, rec)); call wrblank(18, 6)
        do j = 1, n
          call wrreal(18, 11, 4, v(j)); call wrblank(18, 2)
        end do
        call wreol(18)
        call minmaxn(i, n, v, mn, mx, pn, px)
      else
        n = 29
        v = ext(i, what, :)
        call wrblank(18, 1); call wrint(18, 8, extnum(i, what)); call wrblank(18, 1)
        do j = 1, 29
          if (sel(j) > 0) call wrreal(18, 12, 4, v(j))
        end do
        call wreol(18)
        call minmaxn(i, 29, v, mn, mx, pn, px)
        call wrblank(18, 5); call puttext(18, lab(i, what))
        do j = 1, 29
          if (sel(j) > 0) call wrreal(18, 12, 4, dep(i, what, j))
        end do
        call wreol(18)
      end if
    end do
    write(18, '()')
    do u = 18, 30, 12
      if (kind /= 3) then
        call top_rows(u, n, mn(1:n), mx(1:n), pn(1:n), px(1:n))
      else
        call wrblank(u, 6)
        if (what == 1) call puttext(u, 'Min.')
        if (what == 2) call puttext(u, 'Max.')
        do j = 1, n
          if (sel(j) <= 0) cycle
          if (what == 1) call wrreal(u, 12, 4, mn(j))
          if (what == 2) call wrreal(u, 12, 4, mx(j))
        end do
        call wreol(u)
        call wrblank(u, 3); call puttext(u, 'Pile N.  ')
        do j = 1, n
          if (sel(j) <= 0) cycle
          if (what == 1) call wrint(u, 6, pn(j))
          if (what == 2) call wrint(u, 6, px(j))
          call wrblank(u, 6)
        end do
        call wreol(u)
      end if
    end do
  end subroutine
  subroutine toptab2d(sel)
    integer, intent(in) :: sel(29)
    write(18, '(//7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM''/A/)') hy
    call extab2d(1, 1, sel)
    call extab2d(1, 2, sel)
    write(18, '(//7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)''/A/)') hy
    call extab2d(2, 1, sel)
    call extab2d(2, 2, sel)
    write(18, '(/7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    write(30, '(/7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    call extab2d(3, 1, sel)
    call extab2d(3, 2, sel)
  end subroutine
  ! the extreme rows of a pushover point, to 18 and (level 2 or more) 16
  subroutine extab2dp(kind, what, sel, level)
    integer, intent(in) :: kind, what, sel(29), level
    character(120) :: t, ul
    integer :: n, i, j, pn(29), px(29), u, rec
    real(8) :: mn(29), mx(29), v(29), dmn(29), dmx(29)
    character(5) :: label
    n = 1; mn = 0d0; mx = 0d0; pn = 1; px = 1; dmn = 0d0; dmx = 0d0; label = ' '
    if (kind == 3) then
      if (what == 1) then
        call colhead(4, sel)
        if (level >= 2) call colhead(3, sel)
      end if
    else
      call top_titles(2, what, t, ul, n)
      do u = 18, 16, -2
        if (u == 16 .and. level < 2) exit
        if (what == 1) write(u, '(/7X,''* PILE TOP DISPLACEMENTS, LOCAL *'')')
        if (what == 2) write(u, '(/7X,''* PILE TOP REACTIONS, LOCAL *'')')
        write(u, '(/6X,'' PILE GROUP '',A)') trim(t)
      end do
    end if
    do i = 1, ngrp
      if (kind /= 3) then
        rec = 2 + what
        v(1:n) = top(i, rec, 1:n)
        call minmaxn(i, n, v, mn, mx, pn, px)
      else
        n = 29
        v = ext(i, what, :)
        label = lab(i, what)
        if (i == 1) then
          mn = v; mx = v; pn = 1; px = 1; dmn = dep(i, what, :); dmx = dep(i, what, :)
        else
          do j = 1, 29
            if (v(j) < mn(j)) then
              mn(j) = v(j); pn(j) = i; dmn(j) = dep(i, what, j)
            end if
            if (v(j) > mx(j)) then
              mx(j) = v(j); px(j) = i; dmx(j) = dep(i, what, j)
            end if
          end do
        end if
      end if
    end do
    do u = 18, 16, -2
      if (u == 16 .and. level < 2) exit
      if (kind /= 3) then
        call top_rows(u, n, mn(1:n), mx(1:n), pn(1:n), px(1:n))
      else
        call wrblank(u, 10)
        if (what == 1) call puttext(u, 'Min.')
        if (what == 2) call puttext(u, 'Max.')
        do j = 1, n
          if (sel(j) <= 0) cycle
          if (what == 1) call wrreal(u, 12, 4, mn(j))
          if (what == 2) call wrreal(u, 12, 4, mx(j))
        end do
        call wreol(u)
        call wrblank(u, 7); call puttext(u, 'Pile N.  ')
        do j = 1, n
          if (sel(j) <= 0) cycle
          if (what == 1) call wrint(u, 6, pn(j))
          if (what == 2) call wrint(u, 6, px(j))
          call wrblank(u, 6)
        end do
        call wreol(u)
        call wrblank(u, 9); call puttext(u, label)
        do j = 1, n
          if (sel(j) <= 0) cycle
          if (what == 1) call wrreal(u, 12, 4, dmn(j))
          if (what == 2) call wrreal(u, 12, 4, dmx(j))
        end do
        call wreol(u)
      end if
    end do
  end subroutine
end module

program tables_ref
  use tabprims
  use titles
  use scratch
  use tables
  implicit none
  real(8) :: pt1(2, 7), pt2(2, 6), nd(2, 207, 29), h(2)
  integer :: last(2), sel(29), g, i, j, k, step, nxt, q, pass
  character(500) :: buf
  character(40) :: name
  integer :: p
  character(16) :: s

  ! ---------------------------------------------- one analysis, two groups
  open(16, file='tables2d.16', status='replace')
  open(18, file='tables2d.18', status='replace')
  open(30, file='tables2d.30', status='replace')
  call set_titles()
  last = (/8, 6/)
  h = (/30d0, 36d0/)
  pt1(1, :) = (/0.048539d0, -0.0064625d0, 2.1864d-5, 102800d0, -998.8d0, -64926d0, 3090.7d0/)
  pt1(2, :) = (/0.043291d0, -0.0064625d0, 2.1864d-5, 99788d0, -998.8d0, -2.5d8, 2613.5d0/)
  pt2(1, :) = (/0.048539d0, -0.0064625d0, 2.1864d-5, 102800d0, -998.8d0, -64926d0/)
  pt2(2, :) = (/0.040442d0, -0.016744d0, 2.1864d-5, 102150d0, -2796.4d0, -2.5d8/)
  nd = 0d0
  nd(1, 4:8, 1) = (/0.0485d0, 0.0439d0, 0.0394d0, 0.0352d0, 0.0313d0/)
  nd(2, 4:6, 1) = (/0.0433d0, 0.0390d0, 0.0350d0/)
  nd(1, 4:8, 2) = (/-0.0065d0, -0.0046d0, -0.0023d0, -0.0006d0, 0d0/)
  nd(2, 4:6, 2) = (/-0.0065d0, -0.0051d0, -0.0020d0/)
  nd(:, :, 5) = nd(:, :, 1)
  nd(:, :, 6) = nd(:, :, 2)
  nd(1, 4:8, 9) = (/64926d0, 16823d0, -24522d0, -35865d0, -17773d0/)
  nd(2, 4:6, 9) = (/-2.5d8, 1.2d8, -2.5d8/)
  nd(1, 4:8, 12) = (/-998.7d0, -998.2d0, -570.5d0, 100.7d0, 538.5d0/)
  nd(2, 4:6, 12) = (/-2796d0, 1064.8d0, 15d0/)
  nd(1, 4:8, 15) = (/0d0, 0d0, -13.781d0, -13.323d0, 4.4099d0/)
  nd(2, 4:6, 15) = (/0d0, -28.531d0, 21.655d0/)
  nd(1, 4:8, 18) = (/102800d0, 97653d0, 90281d0, 83089d0, 75752d0/)
  nd(2, 4:6, 18) = (/102150d0, 60000d0, 63.75d0/)
  nd(1, 4:8, 19) = (/3090.7d0, 2864.3d0, 2761.1d0, 2614.8d0, 2334.8d0/)
  nd(2, 4:6, 19) = (/2613.5d0, 1500d0, 1.7272d0/)
  nd(1, 4:8, 20) = 7.3933d10
  nd(2, 4:6, 20) = 7.3933d10
  nd(1, 4:8, 22) = (/50d0, 37.5d0, 25d0, 12.5d0, 0d0/)
  nd(:, 4:8, 3) = 99d0
  do k = 4, 8
    nd(:, k, 26) = 1d-4 * (k - 4)
  end do
  sel = 0
  do j = 1, 29
    if (any(j == (/1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22/))) sel(j) = 1
  end do
  ngrp = 2
  do g = 1, 2
    ! output results file, print level 2, node interval 3
    write(16, '(//7X,''* PILE GROUP *'',I6)') g
    write(16, '(//8X,''* PILE TOP DISPLACEMENTS AND REACTIONS *''/)')
    write(16, '(/7X,''THE GLOBAL STRUCTURAL COORDINATE SYSTEM''/A/)') hy
    write(16, '(8X,''DISP.X,'',A2,3X,''DISP.Y,'',A2,5X,''SLOPE'',5X,''FOR.X,'',A3,3X,''FOR.Y,'',A3,3X,'// &
      '''BM,'',A3,''-'',A2,3X,''STRESS,'',A3,''/'',A2,''**'',''2''/)') ll, ll, ff, ff, ff, ll, ff, ll
    call wrblank(16, 6)
    do i = 1, 3
      call wrreal(16, 12, 4, pt1(g, i))
    end do
    do i = 4, 6
      call wrreal(16, 12, 4, cvkip(pt1(g, i)))
    end do
    call wrblank(16, 4); call wrreal(16, 12, 4, cvkip(pt1(g, 7))); call wreol(16)
    write(16, '(//7X,''THE PILE COORDINATE SYSTEM (LOCAL AXES)''/A/)') hy
    write(16, '(8X,''DISP.x,'',A2,3X,''DISP.y,'',A2,5X,''SLOPE'',5X,''AXIAL,'',A3,4X,''LAT,'',A3,4X,'// &
      '''BM,'',A3,''-'',A2,3X,''STRESS,'',A3,''/'',A2,''**'',''2''/)') ll, ll, ff, ff, ff, ll, ff, ll
    call wrblank(16, 6)
    do i = 1, 3
      call wrreal(16, 12, 4, pt2(g, i))
    end do
    do i = 4, 6
      call wrreal(16, 12, 4, cvkip(pt2(g, i)))
    end do
    call wrblank(16, 4); call wrreal(16, 12, 4, cvkip(pt1(g, 7))); call wreol(16)
    write(16, '(//8X,''* EFFECTS FOR LATERALLY LOADED PILE *   ''/)')
    call colhead(0, sel)
    step = min(3, last(g) - 4)
    nxt = 4
    do k = 4, last(g)
      if (k /= nxt) cycle
      p = 1
      buf = ' '
      call edreal(s, 12, 4, cvft((k - 4) * h(g)), 3)
      buf(p + 1:p + 12) = s(1:12); p = p + 12
      do q = 1, 29
        if (sel(q) <= 0) cycle
        if (q >= 9 .and. q <= 23) then
          call edreal(s, 12, 4, cvkip(nd(g, k, q)), 3)
        else
          call edreal(s, 12, 4, nd(g, k, q), 3)
        end if
        buf(p + 1:p + 12) = s(1:12); p = p + 12
      end do
      write(16, '(A)') buf(1:p)
      nxt = nxt + step
    end do
    call records(g, pt1(g, :), pt2(g, :), nd(g, :, :), last(g), h(g))
  end do
  call toptab2d(sel)
  close(16); close(18); close(30)

  ! ------------------------------------------- a pushover point, ft and m
  do pass = 1, 2
    si = pass == 2
    kips = .false.
    if (si) then
      ff = ' KN'; ll = ' M'; dl = ' M'; f4 = '  KN'
      name = 'push2d_m'
    else
      ff = 'LBS'; ll = 'IN'; dl = 'FT'; f4 = ' LBS'
      name = 'push2d_ft'
    end if
    call set_titles()
    open(16, file=trim(name)//'.16', status='replace')
    open(18, file=trim(name)//'.18', status='replace')
    last = (/14, 8/)
    h = (/12d0, 15d0/)
    pt1(1, :) = (/0.5d0, 1.25d0, -0.004d0, 2.0d5, 1500d0, -3.0d5, 400d0/)
    pt1(2, :) = (/0.5d0, 1.25d0, -0.004d0, 1.5d5, 1700d0, -2.0d5, 350d0/)
    pt2(1, :) = (/0.5d0, 1.25d0, -0.004d0, 2.0d5, 1500d0, -3.0d5/)
    pt2(2, :) = (/0.45d0, 1.3d0, -0.004d0, 1.6d5, 1600d0, -2.0d5/)
    nd = 0d0
    do k = 4, 14
      nd(1, k, 2) = 1.25d0 - 0.1d0 * (k - 4)
      nd(1, k, 9) = -3.0d5 + 4.0d4 * (k - 4)
      nd(1, k, 12) = 1500d0 - 200d0 * (k - 4)
    end do
    do k = 4, 8
      nd(2, k, 2) = 1.3d0 - 0.2d0 * (k - 4)
      nd(2, k, 9) = -2.0d5 + 1.0d5 * (k - 4)
      nd(2, k, 12) = 1600d0 - 900d0 * (k - 4)
    end do
    nd(1, 6:8, 28) = 1d0
    nd(1, 11, 28) = 1d0
    nd(2, 5, 28) = 1d0
    sel = 0
    sel(2) = 1; sel(9) = 1; sel(12) = 1
    do g = 1, 2
      call records(g, pt1(g, :), pt2(g, :), nd(g, :, :), last(g), h(g))
    end do
    call extab2dp(2, 1, sel, 2)
    call extab2dp(2, 2, sel, 2)
    write(18, '(/7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    write(16, '(/7X,''* EFFECTS FOR LATERALLY LOADED PILE *   '')')
    call extab2dp(3, 1, sel, 2)
    call extab2dp(3, 2, sel, 2)
    do i = 18, 16, -2
      write(i, '(/7X,''* FORMATION OF PLASTIC HINGES IN PILES *   ''/)')
      if (si) then
        write(i, '(7X,'' PILE                  DEPTH  (M)          '')')
      else
        write(i, '(7X,'' PILE                  DEPTH  (FT)         '')')
      end if
    end do
    ! hinges: pile 1 at positions 6 (the run 6-8) and 11, pile 2 at 5
    do i = 18, 16, -2
      call hline(i, 1, 2 * h(1))
      call hline(i, 1, 7 * h(1))
      call hline(i, 2, 1 * h(2))
    end do
    close(16); close(18)
  end do
contains
  subroutine hline(u, p, d)
    integer, intent(in) :: u, p
    real(8), intent(in) :: d
    call wrblank(u, 5); call wrint(u, 6, p); call wrblank(u, 5); call puttext(u, '     ')
    call wrblank(u, 5); call wrreal(u, 13, 4, cvft(d)); call wreol(u)
  end subroutine
end program
