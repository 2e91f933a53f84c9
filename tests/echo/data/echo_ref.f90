! Reference echo of the two test models (model_a.inp, model_b.inp), written
! with a reference Fortran compiler from the FORMATs and item layouts that
! the echo's description gives, with the models' values typed in report
! units.  It is the oracle of tests/echo/test_format.cpp; make_expected.sh
! runs it.  A FORMAT that leaves its record open is written here with
! ADVANCE='NO' (the compiler's $ would drop the blanks before it).
module echoprims
  use prims
  implicit none
contains
  ! a value line of the cross-section blocks: 5 blanks, the 23-character label
  subroutine vlabel(u, s)
    integer, intent(in) :: u
    character(*), intent(in) :: s
    character(20) :: t
    t = s
    write(u, '(5X,A,A,A)', advance='no') ' ', t, ': '
  end subroutine
  subroutine vline(u, s, x, unit)
    integer, intent(in) :: u
    character(*), intent(in) :: s, unit
    real(8), intent(in) :: x
    call vlabel(u, s)
    call wrreal(u, 13, 5, x)
    if (len(unit) > 0) call puttext(u, ' '//unit)
    call wreol(u)
  end subroutine
  subroutine vcount(u, s, i)
    integer, intent(in) :: u, i
    character(*), intent(in) :: s
    call vlabel(u, s)
    call wrint(u, 13, i)
    call wreol(u)
  end subroutine
  ! tapered: the bottom value 23 characters after the top value
  subroutine vpair(u, s, a, b, unit)
    integer, intent(in) :: u
    character(*), intent(in) :: s, unit
    real(8), intent(in) :: a, b
    call vlabel(u, s)
    call wrreal(u, 13, 5, a)
    call puttext(u, ' '//unit)
    call wrblank(u, 23 - 13 - 1 - len(unit))
    call wrreal(u, 13, 5, b)
    call puttext(u, ' '//unit)
    call wreol(u)
  end subroutine
  ! a TABLE F row: 9 blanks, a 30-character label, the unit label of 12
  subroutine frow(u, s, unit, a, b)
    integer, intent(in) :: u
    character(*), intent(in) :: s, unit
    real(8), intent(in) :: a, b
    character(30) :: t
    character(12) :: v
    t = s
    v = unit
    call wrblank(u, 9)
    call puttext(u, t//v)
    call wrreal(u, 14, 5, a)
    call wrblank(u, 4)
    call wrreal(u, 14, 5, b)
    call wreol(u)
  end subroutine
  ! the control-value block of a case or a combination
  subroutine controls(u, kstatic, ncyc, kalt, tolcap, altd, altr, tolpil, len3, mxc, mxp, dt, dtm, &
                      kax, kei, ipr, inode, comb)
    integer, intent(in) :: u, kstatic, ncyc, kalt, mxc, mxp, kax, kei, ipr, inode
    real(8), intent(in) :: tolcap, altd, altr, tolpil, dt, dtm
    character(*), intent(in) :: len3
    logical, intent(in) :: comb
    if (kstatic == 0) write(u, '(//5X,''* THE LOADING IS CYCLIC *''//5X,''NO. OF CYCLES ='',F10.0)') &
      dble(ncyc)
    if (kstatic == 1) write(u, '(//5X,''* THE LOADING IS STATIC *'')')
    if (kalt /= 0) then
      write(u, '(//5X,1P,''* CONTROL PARAMETERS *''/9X,''TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   '',4X,'// &
        ''' = '',G12.5/9X,''ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION'',4X,'' = '',G12.5,A3/9X,'// &
        '''ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  '',4X,'' = '',G12.5/9X,'// &
        '''TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  '',4X,'' = '',G12.5,A3/9X,'// &
        '''MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS ='',I9/9X,'// &
        '''MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   ='',I9/9X,'// &
        '''FACTOR TO APPLY THE LOAD IN INCREMENTS'',14X,'' = '',G12.5/9X,'// &
        '''MINIMUM FACTOR FOR LOAD INCREMENTS    '',14X,'' = '',G12.5)') &
        tolcap, altd, len3, altr, tolpil, len3, mxc, mxp, dt, dtm
    else
      write(u, '(//5X,1P,''* CONTROL PARAMETERS *''/9X,''TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   '',4X,'// &
        ''' = '',G12.5/9X,''TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  '',4X,'' = '',G12.5,A3/9X,'// &
        '''MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS ='',I9/9X,'// &
        '''MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   ='',I9/9X,'// &
        '''FACTOR TO APPLY THE LOAD IN INCREMENTS'',14X,'' = '',G12.5/9X,'// &
        '''MINIMUM FACTOR FOR LOAD INCREMENTS    '',14X,'' = '',G12.5)') &
        tolcap, tolpil, len3, mxc, mxp, dt, dtm
    end if
    if (kax >= 1) then
      write(u, '(9X,''INCLUDE VARIATION OF AXIAL LOAD AT PILES'')')
      write(u, '(9X,''* NOT FOR USER DEFINED LOAD SETTL. CURVE'')')
    end if
    if (kei >= 1) write(u, '(9X,''USE EI FROM PREVIOUS ITERATION          '')')
    call printlevel(u, ipr, inode, comb)
  end subroutine
  subroutine printlevel(u, ipr, inode, comb)
    integer, intent(in) :: u, ipr, inode
    logical, intent(in) :: comb
    if (ipr == 0) then
      write(u, '(9X,''PRINT RESULTS ONLY AT PILE CAP'')')
    else if (ipr == 1) then
      write(u, '(9X,''PRINT RESULTS AT PILE CAP AND PILE HEADS'')')
    else
      write(u, '(9X,''PRINT RESULTS AT PILE CAP, PILE HEADS AND'','' ALONG PILES'')')
      if (ipr == 2 .and. comb) write(u, '(9X,''PRINT RESULTS EVERY '',I5,''NODE(S)'')') inode
      if (ipr == 2 .and. .not. comb) write(u, '(9X,''PRINT RESULTS EVERY '',I5,'' NODE(S)'')') inode
    end if
  end subroutine
  subroutine levelrow(u, k, x)
    integer, intent(in) :: u, k
    real(8), intent(in) :: x
    write(u, '(5X,I4,4X)', advance='no') k
    call wrreal(u, 13, 5, x)
    call wreol(u)
  end subroutine
  subroutine echovar(u, flag, label)
    integer, intent(in) :: u, flag
    character(*), intent(in) :: label
    character(10) :: l
    l = label
    if (flag /= 0) then
      write(u, '(''  -  '',A10,''WILL BE KEPT CONSTANT FOR THE ANALYSIS'')') l
    else
      write(u, '(''  -  '',A10,''WILL CHANGE FOR THE ANALYSIS'')') l
    end if
  end subroutine
  ! a point row of TABLE G, H, I, J: 10 blanks, I5, 11 blanks, two reals of 12
  subroutine pointrow(u, k, a, b)
    integer, intent(in) :: u, k
    real(8), intent(in) :: a, b
    call wrblank(u, 10)
    call wrint(u, 5, k)
    call wrblank(u, 11)
    call wrreal(u, 12, 5, a)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, b)
    call wreol(u)
  end subroutine
  subroutine curverow(u, a, b)
    integer, intent(in) :: u
    real(8), intent(in) :: a, b
    call wrblank(u, 10)
    call wrreal(u, 12, 5, a)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, b)
    call wreol(u)
  end subroutine
  subroutine factorrow(u, g, p, y)
    integer, intent(in) :: u, g
    real(8), intent(in) :: p, y
    call wrblank(u, 12)
    call wrint(u, 5, g)
    call wrblank(u, 5)
    call wrreal(u, 12, 4, p)
    call wrblank(u, 1)
    call wrreal(u, 12, 4, y)
    call wreol(u)
  end subroutine
  subroutine setrow(u, k, a, b)
    integer, intent(in) :: u, k
    real(8), intent(in) :: a, b
    call wrblank(u, 5)
    call wrint(u, 4, k)
    call wrblank(u, 4)
    call wrreal(u, 12, 4, a)
    call wrblank(u, 2)
    call wrreal(u, 12, 4, b)
    call wreol(u)
  end subroutine
end module

program echo_ref
  use echoprims
  implicit none
  call model_a(21, 'model_a.echo')
  call model_b(22, 'model_b.echo')
contains

  subroutine head(u, title)
    integer, intent(in) :: u
    character(*), intent(in) :: title
    character(80) :: t
    t = title
    write(u, '(16X,''*****'',5X,''INPUT INFORMATION'',5X,''*****'')')
    write(u, '(//5X,A80)') t
  end subroutine

  ! ------------------------------------------------------------------
  ! Model A: two-dimensional, English units, forces reported in kips
  subroutine model_a(u, name)
    integer, intent(in) :: u
    character(*), intent(in) :: name
    real(8), parameter :: pi = 3.141592653589793d0
    integer :: k
    real(8) :: lev(3)
    open(u, file=name, status='replace')
    call head(u, 'ECHO MODEL A - TWO-DIMENSIONAL, ENGLISH UNITS, FORCES IN KIPS')
    write(u, '(/5X,''ANALYSIS TYPE = '',I1,''D ANALYSIS'',5X)') 2
    write(u, '(/5X,''ADJUST DEPTH FOR BATTER PILES'')')
    write(u, '(/5X,''GENERATE LOAD-DISP (AND T-R) CURVES BASED ON'','' SOIL PROFILE'')')
    write(u, '(/5X,''EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES'')')
    write(u, '(/5X,''UNITS SYSTEM  = '',A4)') 'ENGL'

    ! TABLE B: cap option 3 with the FHD model's parameters (shown, not used)
    write(u, '(///5X,''* TABLE B *  PILE CAP OPTIONS'')')
    write(u, '(/5X,''LENGTH,YY    ( '',A2,'' ) = '',1P,G12.4,''   ''/5X,''WIDTH, ZZ    ( '',A2,'' ) = '','// &
      'G12.4,''   ''/5X,''THICKNESS,XX ( '',A2,'' ) = '',G12.4)') 'FT', 10d0, 'FT', 8d0, 'FT', 3d0
    write(u, '(/5X,''* PILE CAP IS EMBEDDED AND PASSIVE EARTH''/5X,''  RESISTANCE IN FRONT OF PILE CAP WILL '','// &
      '''BE CONSIDERED''/)')
    write(u, '(5X,''- USING EQUIVALENT LATERAL SPRING'')')
    write(u, '(5X,''  INCREMENTS = '',I5)') 5
    write(u, '(5X,''- USE FHD MODEL, PARAMETERS:    '')')
    write(u, '(5X,''  K50    ('',A3,''/'',A2,''/'',A2,'') = '',1P,G12.4,''   ''/5X,''  F ULT  ('',A3,''/'','// &
      'A2,'')    = '',G12.4,''   ''/5X,''  Y MAX  ('',A2,'')        = '',G12.4)') &
      'LBS', 'IN', 'IN', 500d0, 'LBS', 'IN', 2000d0, 'IN', 0.5d0
    write(u, '(5X,''  (SHOWN ONLY: THE ANALYSIS DOES NOT USE THE CAP SOIL MODEL)'')')

    ! TABLE C
    write(u, '(///5X,''* TABLE C *  LOAD AND CONTROL PARAMETERS'')')
    write(u, '(//5X,''** LOAD CASES **''/)')
    write(u, '(/5X,''NUMBER OF LOAD CASES :'',I5)') 2
    ! case 1
    write(u, '(//5X,''LOAD CASE    : '',I5/5X,''CASE NAME    : '',A80)') 1, f80('DEAD AND LIVE LOAD')
    write(u, '(5X,''LOAD TYPE    : '',A32)') f32('Live, LL')
    write(u, '(5X,''SCALE FACTOR : '')', advance='no')
    call wrreal(u, 12, 4, 1.25d0)
    call wreol(u)
    write(u, '(/5X,''* CONCENTRATED LOADS *''/)')
    write(u, '(5X,''  NL     VERT.LOAD     HOR.LOAD      '',''MOMENT      COORD X      COORD Y'')')
    write(u, '(6X,''          '',1X,A3,''       '',3X,A3,7X,2X,A3,A1,A2,''    '',''    '',2X,A2,10X,A2)') &
      'KIP', 'KIP', 'KIP', '-', 'IN', 'FT', 'FT'
    call loadrow2(u, 1, 250d0, 12d0, -600d0, 1.5d0, -2d0)
    call loadrow2(u, 2, 0d0, -3d0, 0d0, 0d0, 4d0)
    write(u, '(//5X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    write(u, '(/13X,'' VER.LOAD X,'',A3,3X,'' HOR.LOAD Y,'',A3,3X,'' MOMENT,'',A3,A1,A2)') &
      'KIP', 'KIP', 'KIP', '-', 'IN'
    call wrblank(u, 8)
    ! 1.25 x (250, 12 - 3, -600 + 18 x 12 + 24 x 250) kips and kip-in
    call wrreal(u, 18, 5, 312.5d0)
    call wrreal(u, 18, 5, 11.25d0)
    call wrreal(u, 18, 5, 7020d0)
    call wreol(u)
    write(u, '(/5X,''* DISTRIBUTED LOADS *''/)')
    write(u, '(5X,''  NL    AXIS    INI_PILE  END_PILE'',''  INC_PILE    SET_Y '',''   FACTOR_Y'')')
    write(u, '(5X,I4,3X,A6,3(I8,2X),4X)', advance='no') 1, 'GLOBAL', 1, 2, 1
    call wrblank(u, 2)
    call wrint(u, 8, 1)
    call wrreal(u, 14, 4, 0.8d0)
    call wreol(u)
    write(u, '(/5X,''NOTE: FOR GLOBAL LOADING, AXIAL '',''COMPONENT IS CONSIDERED AS '','// &
      '''CONCENTRATED LOAD AT PILE HEAD'')')
    write(u, '(/5X,''* DATA FOR INCREMENTAL/PUSHOVER '',''ANALYSIS *''/)')
    call echovar(u, 1, 'UX, FX')
    call echovar(u, 0, 'UY, FY')
    call echovar(u, 1, 'RZ, MZ')
    call echovar(u, 1, 'D. LOAD')
    call echovar(u, 0, 'SOIL MOVE')
    write(u, '(/5X,''* INCREMENTAL/PUSHOVER LOAD FACTORS *''/)')
    write(u, '(5X,''  NL       LOAD FACTOR'')')
    call levelrow(u, 1, dble(0.1))
    do k = 2, 10
      call levelrow(u, k, k / 10d0)
    end do
    write(u, '(/5X,''* SOIL MOVEMENT *''/)')
    write(u, '(5X,''  NL    AXIS    INI_PILE  END_PILE'',''  INC_PILE    SET_Y '',''   FACTOR_Y'')')
    write(u, '(5X,I4,3X,A6,3(I8,2X),4X)', advance='no') 1, 'GLOBAL', 2, 2, 0
    call wrblank(u, 2)
    call wrint(u, 8, 1)
    call wrreal(u, 14, 4, 1.5d0)
    call wreol(u)
    call controls(u, 1, 0, 0, 1d-4, 0d0, 0d0, 2.5d-5, ' IN', 60, 80, 0.5d0, 0.05d0, 1, 1, 2, 5, .false.)
    ! case 2
    write(u, '(//5X,''LOAD CASE    : '',I5/5X,''CASE NAME    : '',A80)') 2, &
      f80('WAVE ATTACK, STIFFNESS AT THREE DISPLACEMENT LEVELS')
    write(u, '(5X,''LOAD TYPE    : '',A32)') f32('Wind, WN')
    write(u, '(5X,''SCALE FACTOR : '')', advance='no')
    call wrreal(u, 12, 4, 1d0)
    call wreol(u)
    write(u, '(5X,''NOTE: LOAD CASE WILL NOT BE ANALYZED'')')
    write(u, '(/5X,''* CONCENTRATED LOADS *''/)')
    write(u, '(5X,''  NL     VERT.LOAD     HOR.LOAD      '',''MOMENT      COORD X      COORD Y'')')
    write(u, '(6X,''          '',1X,A3,''       '',3X,A3,7X,2X,A3,A1,A2,''    '',''    '',2X,A2,10X,A2)') &
      'KIP', 'KIP', 'KIP', '-', 'IN', 'FT', 'FT'
    call loadrow2(u, 1, 0d0, 50d0, 0d0, 0d0, 0d0)
    write(u, '(//5X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    write(u, '(/13X,'' VER.LOAD X,'',A3,3X,'' HOR.LOAD Y,'',A3,3X,'' MOMENT,'',A3,A1,A2)') &
      'KIP', 'KIP', 'KIP', '-', 'IN'
    call wrblank(u, 8)
    call wrreal(u, 18, 5, 0d0)   ! loads prescribed at a point: no resultant
    call wrreal(u, 18, 5, 0d0)
    call wrreal(u, 18, 5, 0d0)
    call wreol(u)
    write(u, '(/5X,''* SPECIFIED DISPLACEMENTS/LOADS *''/)')
    write(u, '(5X,''- DOF 1 , '')', advance='no')
    write(u, '(5X,''VERT. LOAD,'',A3,5X)', advance='no') 'KIP'
    call wrreal(u, 13, 5, 50d0)
    call wreol(u)
    write(u, '(5X,''- DOF 2 , '')', advance='no')
    write(u, '(5X,''HOR. DISP.,'',A3,5X)', advance='no') 'IN'
    call wrreal(u, 13, 5, 0.25d0)
    call wreol(u)
    write(u, '(5X,''- DOF 3 , '')', advance='no')
    write(u, '(5X,'' MOMENT Z, '',A3,A1,A2,2X)', advance='no') 'KIP', '-', 'IN'
    call wrreal(u, 13, 5, -200d0)
    call wreol(u)
    write(u, '(5X,''- LOCATION'')', advance='no')
    write(u, '(5X,''  COORD. X,'',A3,5X)', advance='no') ' FT'
    call wrreal(u, 13, 5, 1d0)
    call wreol(u)
    write(u, '(5X,''- LOCATION'')', advance='no')
    write(u, '(5X,''  COORD. Y,'',A3,5X)', advance='no') ' FT'
    call wrreal(u, 13, 5, -5d0)
    call wreol(u)
    ! 15 entries: 3 levels and the parameters, target on a rotation
    write(u, '(/5X,''* DATA FOR FOUNDATION STIFFNESS *'')')
    write(u, '(/5X,''- CONSIDER AXIAL LOADS IN PILES'')')
    write(u, '(/5X,''- BASED ON TARGET DEFLECTION   '')')
    write(u, '(/5X,''  ROTATION Z     = '')', advance='no')
    call wrreal(u, 13, 5, 0.002d0)
    call wreol(u)
    write(u, '(5X,''  TOLERANCE (%)  = '')', advance='no')
    call wrreal(u, 12, 4, 2.5d0)
    call wreol(u)
    write(u, '(5X,''  ITERATIONS     = '')', advance='no')
    call wrint(u, 5, 12)
    call wreol(u)
    write(u, '(/5X,''* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *''/)')
    write(u, '(5X,''  NL       DISP. LEVEL'')')
    lev = (/0.2d0, 0.6d0, 1d0/)
    do k = 1, 3
      call levelrow(u, k, lev(k))
    end do
    call controls(u, 0, 25, 1, 1d-5, 0.01d0, 0.001d0, 1d-5, ' IN', 100, 150, 1d0, 0.1d0, 0, 0, 1, 0, .false.)
    ! envelopes of the cases
    write(u, '(//5X,''** LOAD CASES ENVELOPES **''/)')
    call printlevel(u, 2, 3, .false.)
    ! the combination
    write(u, '(///5X,''** LOAD COMBINATIONS **''/)')
    write(u, '(/5X,''NUMBER OF LOAD COMB. :'',I5)') 1
    write(u, '(/5X,''LOAD COMB. : '',I5/5X,''COMB. NAME : '',A80)') 1, f80('ULTIMATE: 1.2 WAVE ATTACK + 1.6 LIVE LOAD')
    write(u, '(5X,''BENDING RF : '',1P,G12.5/5X,''SHEAR RF   : '',1P,G12.5/)') 0.9d0, 0.75d0
    write(u, '(5X,''  NL     LOAD NUMBER         LOAD NAME'',''                  LOAD FACTOR'')')
    write(u, '(5X,I4,I10,10X,A26,5X)', advance='no') 1, 2, 'WAVE ATTACK, STIFFNESS AT THREE'
    call wrreal(u, 12, 5, 1.2d0)
    call wreol(u)
    write(u, '(5X,I4,I10,10X,A26,5X)', advance='no') 2, 1, f32('DEAD AND LIVE LOAD')
    call wrreal(u, 12, 5, 1.6d0)
    call wreol(u)
    call controls(u, 1, 0, 0, 1d-4, 0d0, 0d0, 1d-4, ' IN', 50, 70, 0.5d0, 0.1d0, 0, 0, 2, 4, .true.)
    write(u, '(//5X,''** LOAD COMBINATION ENVELOPES **''/)')
    call printlevel(u, 1, 0, .false.)
    ! sets
    write(u, '(///5X,''** SETS OF DISTRIBUTED LOAD **''/)')
    write(u, '(/5X,''NUMBER OF SETS :'',I5)') 1
    write(u, '(/5X,''DIST. LOAD SET : '',I5)') 1
    write(u, '(5X,''  NL           DEPTH         LOAD '')')
    write(u, '(5X,15X,''('',A2,'')'',8X,''('',A3,''/'',A2,'')'')') 'FT', 'KIP', 'IN'
    call setrow(u, 1, 0d0, 0.12d0)
    call setrow(u, 2, 10d0, 0.06d0)
    call setrow(u, 3, 20d0, 0d0)
    write(u, '(///5X,''** SETS OF SOIL MOVEMENT **''/)')
    write(u, '(/5X,''NUMBER OF SETS :'',I5)') 1
    write(u, '(/5X,''SOIL MOVE. SET : '',I5)') 1
    write(u, '(5X,''  NL           DEPTH         MOVE '')')
    write(u, '(5X,15X,''('',A2,'')'',10X,''('',A2,'')'')') 'FT', 'IN'
    call setrow(u, 1, 0d0, 1.5d0)
    call setrow(u, 2, 15d0, 0d0)

    ! TABLE D
    write(u, '(///5X,''* TABLE D *   ARRANGEMENT OF PILE GROUPS'')')
    write(u, '(/7X,''GROUP   CONNECT   NO OF PILE   PILE PROP '',''   P-Y CURVE    L-S CURVE    R-F-L SET   '','// &
      '''FACT. AXIAL LOAD'')')
    write(u, '(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)') 1, 'PIN', 4, 1, 0, 1, 'U', 1, 1d0
    write(u, '(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)') 2, 'RES', 2, 2, 1, 1, 'U', 0, 0.85d0
    write(u, '(/7X,''GROUP'',5X,''VERT,'',A2,7X,''HOR,'',A2,4X,''SLOPE,'',A2,A1,A2,3X,''GROUND,'',A2,2X,'// &
      '''SPRING,'',A3,A1,A2,2X,''SPACING,'',A2)') 'FT', 'FT', 'IN', '/', 'IN', 'FT', 'KIP', '-', 'IN', 'FT'
    call grouprow2(u, 1, 0d0, -6d0, tan(10d0 * pi / 180d0), 2d0, 0d0, 3d0)
    call grouprow2(u, 2, 0.5d0, 6d0, 0d0, 2.5d0, 1200d0, 4.5d0)

    ! TABLE E and PILE SECTIONS
    write(u, '(///5X,''* TABLE E *   PILE GEOMETRY AND PROPERTIES ''/5X,''              PILE TYPE = 1 - '// &
      'DRIVEN PILE''/5X,''                        = 2 - DRILLED SHAFT'')')
    write(u, '(/7X,''PROP  '','' SECTS '',''  INC  '',''   PILE TYPE'',6X,''LENGTH,'',A3,4X)') ' FT'
    call typerow(u, 1, 2, 60, 1, 50d0)
    call typerow(u, 2, 1, 50, 2, 40d0)
    write(u, '(/5X,''* PILE SECTIONS *'')')
    write(u, '(/7X,''PROP    '',''SECT'',6X,''FROM,'',A2,9X,''TO,'',A2,4X,''CROSS SECT'',2X)') 'FT', 'FT'
    call segrow(u, 1, 1, 0d0, 20d0, 1)
    call segrow(u, 1, 2, 20d0, 50d0, 2)
    call segrow(u, 2, 1, 0d0, 40d0, 3)

    ! cross sections
    write(u, '(/5X,''* PILE CROSS SECTIONS *'')')
    write(u, '(/5X,'' CROSS SECTION       : '',I5/5X,'' SECTION NAME        : '',A32)') 1, f32('TAPERED I BEAM')
    write(u, '(5X,'' TYPE'',16X,'': '','' ELASTIC WITH'')')
    write(u, '(5X,5X,16X,2X,'' SPEC. MOMENT CAPACITY'')')
    write(u, '(5X,'' CROSS SECTION TYPE  :'','' I SECTION        '')')
    write(u, '(5X,'' TAPERED SECTION       '',''         TOP                  BOTTOM'')')
    call vpair(u, 'EQUIVALENT DIAMETER', 16d0, 12d0, 'IN')
    call vpair(u, 'EXTERNAL WIDTH', 14d0, 12d0, 'IN')
    call vpair(u, 'EXTERNAL DEPTH', 16d0, 12d0, 'IN')
    call vpair(u, 'FLANGE THICKNESS', 1d0, 0.75d0, 'IN')
    call vpair(u, 'WEB THICKNESS', 0.75d0, 0.5d0, 'IN')
    call vpair(u, 'YOUNG MODULUS', 29000d0, 29000d0, 'KIP/IN**2')
    call vpair(u, 'PLASTIC MOMENT', 9000d0, 6000d0, 'KIP-IN')
    write(u, '(/5X,'' CROSS SECTION       : '',I5/5X,'' SECTION NAME        : '',A32)') 2, f32('PIPE 12 STD')
    write(u, '(5X,'' TYPE                : '','' ELASTIC'')')
    write(u, '(5X,'' CROSS SECTION TYPE  :'','' AISC SECTION (PIPE)'')')
    write(u, '(5X,'' AISC SECTION NAME   : '',A32)') f32('PIPE12STD')
    call vline(u, 'EXTERNAL DIAMETER', 12.75d0, 'IN')
    call vline(u, 'INTERNAL DIAMETER', 12d0, 'IN')
    call vline(u, 'THICKNESS', 0.375d0, 'IN')
    call vline(u, 'YOUNG MODULUS', 29000d0, 'KIP/IN**2')
    ! the nonlinear rectangular pile: manual bars, confined, strain hardening
    write(u, '(/5X,'' CROSS SECTION       : '',I5/5X,'' SECTION NAME        : '',A32)') 3, f32('RC PILE 18 SQ')
    write(u, '(5X,'' TYPE                : '','' NONLINEAR'')')
    write(u, '(5X,'' CROSS SECTION TYPE  :'','' RECTANGULAR CONCRETE PILE  '')')
    call vline(u, 'EQUIVALENT DIAMETER', 20.3d0, 'IN')
    call vline(u, 'EXTERNAL WIDTH', 18d0, 'IN')
    call vline(u, 'EXTERNAL DEPTH', 18d0, 'IN')
    call vline(u, 'CONCRETE FC', 5d0, 'KIP/IN**2')
    call vcount(u, 'NUMBER REBARS', 4)
    call vline(u, 'ES REINFORCEMENT', 29000d0, 'KIP/IN**2')
    call vline(u, 'FY REINFORCEMENT', 60d0, 'KIP/IN**2')
    call vlabel(u, 'REINF. LAYOUT')
    write(u, '(5X,'' MANUAL      '')')
    call vlabel(u, 'REINF. A , D, COORDS')
    call wrblank(u, 6)
    call puttext(u, 'IN^2')
    call wrblank(u, 12)
    call puttext(u, 'IN')
    call wrblank(u, 13)
    call puttext(u, 'IN')
    call wrblank(u, 13)
    call puttext(u, 'IN')
    call wreol(u)
    call barrow(u, 1, 0.79d0, 1d0, 6d0, 6d0)
    call barrow(u, 2, 0.79d0, 1d0, -6d0, 6d0)
    call barrow(u, 3, 0.79d0, 1d0, -6d0, -6d0)
    call barrow(u, 4, 0.79d0, 1d0, 6d0, -6d0)
    call vline(u, 'EQ. YOUNG MODULUS', 3600d0, 'KIP/IN**2')
    write(u, '(5X,'' CONFINED SECTION      '')', advance='no')
    call wreol(u)
    call vcount(u, 'NUMBER TR. REBARS', 3)
    call vcount(u, 'NUMBER LEGS Y', 2)
    call vcount(u, 'NUMBER LEGS Z', 2)
    call vline(u, 'DIAMETER TR. REINF.', 0.5d0, 'IN')
    call vline(u, 'AREA TRANSV. REINF.', 0.2d0, 'IN**2')
    call vline(u, 'SPACING TR. REINF.', 4d0, 'IN')
    call vline(u, 'FY TRANSV. REINF.', 60d0, 'KIP/IN**2')
    write(u, '(5X,'' USE STRAIN HARDENING MODEL '')')
    call vline(u, 'ESH', 0.008d0, '')
    call vline(u, 'ESU', 0.09d0, '')
    call vline(u, 'FU/FY', 1.5d0, '')
    ! the properties tables
    write(u, '(/5X,''* PILE CROSS SECTIONS PROPERTIES *'')')
    write(u, '(/5X,''         ELASTIC SECTIONS         '')')
    write(u, '(/5X,''  SECT'',11X,''DIAM,'',A2,5X,3X,''PERIM,'',A2,4X,''AREA,'',A2,A2,A1,4X,''  I,'',A2,A2,A1,4X,'// &
      ''' Mn,'',A3,A1,A2,5X,'' Vn,'',A3)') 'IN', 'IN', 'IN', '**', '2', 'IN', '**', '4', 'KIP', '-', 'IN', 'KIP'
    call wrblank(u, 5)
    call wrint(u, 5, 1)
    call puttext(u, '  TOP ')
    call props6(u, 16d0, 60d0, 40d0, 1800d0, 9000d0, 250d0)
    call wrblank(u, 12)
    call puttext(u, 'BOT ')
    call props6(u, 12d0, 48d0, 30d0, 900d0, 6000d0, 200d0)
    call wrblank(u, 5)
    call wrint(u, 5, 2)
    call wrblank(u, 6)
    call props6(u, 12.75d0, 40.05d0, 14.58d0, 279d0, 2000d0, 150d0)
    write(u, '(/5X,''         NONLINEAR SECTIONS       '')')
    write(u, '(/5X,''  SECT'',11X,''DIAM,'',A2,5X,''PERIM,'',A2,4X,''AREA,'',A2,A2,A1,4X,''  I,'',A2,A2,A1,4X,'// &
      ''' EI INDEX '',4X,'' Mn,'',A3,A1,A2,5X,'' Vn,'',A3)') 'IN', 'IN', 'IN', '**', '2', 'IN', '**', '4', &
      'KIP', '-', 'IN', 'KIP'
    call wrblank(u, 5)
    call wrint(u, 5, 3)
    call wrblank(u, 6)
    call wrreal(u, 14, 5, 20.3d0)
    call wrreal(u, 14, 5, 72d0)
    call wrreal(u, 14, 5, 254d0)
    call wrreal(u, 14, 5, 0d0)
    call wrblank(u, 5)
    call wrint(u, 5, 0)
    call wrreal(u, 14, 5, 5000d0)
    call wrreal(u, 14, 5, 120d0)
    call wreol(u)

    ! TABLE F
    write(u, '(///5X,''* TABLE F *   SOIL DATA'')')
    write(u, '(//5X,''SOILS INFORMATION'')')
    write(u, '(/8X,'' GROUND SURFACE          ='')', advance='no')
    call wrreal(u, 13, 5, 2d0)
    write(u, '('' '',A3)') ' FT'
    write(u, '(/9X,I1,'' LAYER(S) OF SOIL'')') 3
    call layerhead(u, 1, 'THE SOIL IS A SOFT CLAY')
    call frow(u, 'X COORDINATE', '       (FT) ', 2d0, 15d0)
    call frow(u, 'EFFECTIVE UNIT WEIGHT', '(KIP/FT**3) ', 0.04d0, 0.045d0)
    call frow(u, 'UNDRAINED COHESION, C', '(KIP/FT**2) ', 0.5d0, 0.7d0)
    call frow(u, 'STRAIN AT 50% STRESS', '', 0.02d0, 0.01d0)
    call frow(u, 'ULTIMATE UNIT SIDE FRICTION', '(KIP/FT**2) ', 0.4d0, 0.5d0)
    call frow(u, 'ULTIMATE UNIT TIP RESISTANCE', '(KIP/FT**2) ', 4.5d0, 6.3d0)
    call layerhead(u, 2, 'THE SOIL IS A SAND')
    call frow(u, 'X COORDINATE', '       (FT) ', 15d0, 40d0)
    call frow(u, 'EFFECTIVE UNIT WEIGHT', '(KIP/FT**3) ', 0.055d0, 0.058d0)
    call frow(u, 'FRICTION ANGLE', '  (DEGREES) ', 33d0, 35d0)
    call frow(u, 'P-Y SUBGRADE MODULUS', '(KIP/IN**3) ', 0.06d0, 0.06d0)
    call frow(u, 'ULTIMATE UNIT SIDE FRICTION', '(KIP/FT**2) ', 0.8d0, 1.2d0)
    call frow(u, 'ULTIMATE UNIT TIP RESISTANCE', '(KIP/FT**2) ', 50d0, 70d0)
    call layerhead(u, 3, 'THE LAYER IS A WEAK ROCK')
    call frow(u, 'X COORDINATE', '       (FT) ', 40d0, 80d0)
    call frow(u, 'EFFECTIVE UNIT WEIGHT', '(KIP/FT**3) ', 0.07d0, 0.072d0)
    call frow(u, 'UNIAXIAL COMPRESSIVE STRENGTH', '(KIP/IN**2) ', 0.8d0, 1d0)
    call frow(u, 'YOUNG MODULUS,ER', '(KIP/IN**2) ', 50d0, 60d0)
    call frow(u, 'KRM', '', 0.0005d0, 0.0005d0)
    call frow(u, 'RQD', '        (%) ', 40d0, 50d0)
    call frow(u, 'ULTIMATE UNIT SIDE FRICTION', '(KIP/FT**2) ', 9d0, 10d0)
    call frow(u, 'ULTIMATE UNIT TIP RESISTANCE', '(KIP/FT**2) ', 90d0, 100d0)

    ! the p-y curves to print and TABLE G
    write(u, '(//5X,''* DATA TO PRINT GENERATED P-Y CURVES *'')')
    write(u, '(/5X,'' NUMBER OF CURVES TO PRINT : '',I5)') 2
    write(u, '(/5X,''  CURVE NUMBER  '',''   PILE GROUP   '',''      DEPTH ('',A2,'')   '')') 'FT'
    call requestrow(u, 1, 1, 10d0)
    call requestrow(u, 2, 2, 25d0)
    write(u, '(///5X,''* TABLE G *   INPUT P-Y CURVES'')')
    write(u, '(/7X,''NUM OF SETS :'',I3)') 1
    write(u, '(//7X,''SET'',I3,10X,''NUM OF CURVES'',I3/)') 1, 2
    call pyhead(u, 1, 5d0)
    call pointrow(u, 1, 0d0, 0d0)
    call pointrow(u, 2, 300d0, 0.2d0)
    call pointrow(u, 3, 500d0, 1d0)
    call pyhead(u, 2, 30d0)
    call pointrow(u, 1, 0d0, 0d0)
    call pointrow(u, 2, 900d0, 0.5d0)

    ! TABLE H: the user curve, loads in kips
    write(u, '(///5X,''* TABLE H *   AXIAL LOAD VS DISPLACEMENT '')')
    write(u, '(/5X,''USER DEFINED'','' AXIAL LOAD-DISPLACEMENT CURVES'')')
    write(u, '(/7X,''NUM OF CURVES'',I3)') 1
    write(u, '(/8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3/)') 1, 3
    write(u, '(7X,''DISPLACEMENT,'',A3,7X,''AXIAL LOAD,'',A3)') ' IN', 'KIP'
    call curverow(u, -0.5d0, -150d0)
    call curverow(u, 0d0, 0d0)
    call curverow(u, 0.4d0, 300d0)

    ! TABLE J: the user set; then the (empty) listing of computed curves
    write(u, '(///5X,''* TABLE J *   MOMENT CURVATURE SETS    '')')
    write(u, '(//5X,''  USER DEFINED MOMENT CURVATURE'')')
    write(u, '(/7X,''NUM OF SETS :'',I3)') 1
    write(u, '(//7X,''CURVE SET'',I3,10X,''NUM OF CURVES'',I3/)') 1, 1
    write(u, '(/8X,''CURVE'',I3,6X,''        AXIAL LOAD '',3X,D10.3,A4/)') 1, 50d0, 'KIPS'
    write(u, '(12X,''POINT'',14X,''MOMENT'',13X,''CURVATURE''/12X,''     '',13X,A4,''-'',A2,13X,''RADIAN/'',A2)') &
      'KIPS', 'IN', 'IN'
    call pointrow(u, 1, 0d0, 0d0)
    call pointrow(u, 2, 4000d0, 0.0002d0)
    call pointrow(u, 3, 4000d0, 0.002d0)
    write(u, '(//5X,''  INTERNALLY GENERATED MOMENT CURVATURE''/)')

    ! TABLE J1, J2
    write(u, '(///5X,''* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  '')')
    write(u, '(/7X,''NUM OF SETS :'',I3)') 1
    write(u, '(/8X,''  SET'',I3,10X,''NUM OF POINTS'',I3/)') 1, 2
    write(u, '(12X,''     DEPTH,'',A2,10X,''P-FACTOR   '',10X,''Y-FACTOR   '')') 'FT'
    call j1row(u, 0d0, 0.7d0, 1d0)
    call j1row(u, 20d0, 1d0, 1d0)
    write(u, '(///5X,''* TABLE J2 *  SOIL MOVEMENT DATA       '')')
    write(u, '(12X,''POINT'',9X,''DEPTH'',13X,''MOVE Y-DIR''/12X,''     '',9X,2X,A2,18X,A2)') 'FT', 'IN'
    call pointrow(u, 1, 0d0, 1d0)
    call pointrow(u, 2, 30d0, 0d0)

    ! TABLE K: factors as given
    write(u, '(///5X,''* TABLE K *   REDUCTION FACTORS        '')')
    write(u, '(/7X,''REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS''/7X,''                                 ''/'// &
      '7X,''     GROUP NO     P-FACTOR     Y-FACTOR        ''/)')
    call factorrow(u, 1, 1d0, 1d0)
    call factorrow(u, 2, 0.9d0, 1.1d0)
    close(u)
  end subroutine

  ! ------------------------------------------------------------------
  ! Model B: three-dimensional, SI units, no pile cap table
  subroutine model_b(u, name)
    integer, intent(in) :: u
    character(*), intent(in) :: name
    integer :: k, i
    real(8) :: lev
    character(300) :: line
    open(u, file=name, status='replace')
    call head(u, 'ECHO MODEL B - THREE-DIMENSIONAL, SI UNITS')
    write(u, '(/5X,''ANALYSIS TYPE = '',I1,''D ANALYSIS'',5X)') 3
    write(u, '(/5X,''CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI'')')
    write(u, '(/5X,''UNITS SYSTEM  = '',A4)') 'METR'

    ! TABLE C
    write(u, '(///5X,''* TABLE C *  LOAD AND CONTROL PARAMETERS'')')
    write(u, '(//5X,''** LOAD CASES **''/)')
    write(u, '(/5X,''NUMBER OF LOAD CASES :'',I5)') 1
    write(u, '(//5X,''LOAD CASE    : '',I5/5X,''CASE NAME    : '',A80)') 1, f80('SHIP IMPACT ON THE PIER, THREE-DIMENSIONAL')
    write(u, '(5X,''LOAD TYPE    : '',A32)') f32('Ice, IC')
    write(u, '(5X,''SCALE FACTOR : '')', advance='no')
    call wrreal(u, 12, 4, 1d0)
    call wreol(u)
    write(u, '(/5X,''* CONCENTRATED LOADS *''/)')
    write(u, '(4X,''NL '','' VERT.LOAD HR.LOAD Y HR.LOAD Z'',''  MOMENT X  MOMENT Y  MOMENT Z'','// &
      '''   COORD X   COORD Y   COORD Z'')')
    write(u, '(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3(5X,A2,3X))') &
      ' KN', ' KN', ' KN', ' KN', '-', ' M', ' KN', '-', ' M', ' KN', '-', ' M', ' M', ' M', ' M'
    ! forces X, Y, Z, moments X, Y, Z, coordinates X, Y, Z
    call loadrow3(u, 1, (/1000d0, 200d0, 300d0, 25d0, -40d0, 50d0, 0d0, 1.5d0, -1.5d0/))
    call loadrow3(u, 2, (/0d0, 0d0, -150d0, 0d0, 0d0, 0d0, 2d0, 0d0, 3d0/))
    write(u, '(//5X,''* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *'')')
    write(u, '(/11X,'' VER.LOAD X,'',A3,5X,''HOR.LOAD Y,'',A3,5X,''HOR.LOAD Z,'',A3)') ' KN', ' KN', ' KN'
    call wrblank(u, 8)
    do k = 1, 3
      call wrreal(u, 18, 5, 0d0)
    end do
    call wreol(u)
    write(u, '(/11X,'' MOMENT X,'',A3,A1,A2,3X,'' MOMENT Y,'',A3,A1,A2,3X,'' MOMENT Z,'',A3,A1,A2)') &
      ' KN', '-', ' M', ' KN', '-', ' M', ' KN', '-', ' M'
    call wrblank(u, 8)
    do k = 1, 3
      call wrreal(u, 18, 5, 0d0)
    end do
    call wreol(u)
    write(u, '(/5X,''* SPECIFIED DISPLACEMENTS/LOADS *''/)')
    write(u, '(5X,''- DOF 1 , '')', advance='no')
    write(u, '(5X,''VERT. DISP,'',A3,5X)', advance='no') ' M'
    call wrreal(u, 13, 5, 0.001d0)
    call wreol(u)
    write(u, '(5X,''- DOF 2 , '')', advance='no')
    write(u, '(5X,''HOR.LOAD Y,'',A3,5X)', advance='no') ' KN'
    call wrreal(u, 13, 5, 200d0)
    call wreol(u)
    write(u, '(5X,''- DOF 3 , '')', advance='no')
    write(u, '(5X,''HOR.LOAD Z,'',A3,5X)', advance='no') ' KN'
    call wrreal(u, 13, 5, 300d0)
    call wreol(u)
    write(u, '(5X,''- DOF 4 , '')', advance='no')
    write(u, '(5X,''  MOMENT X,'',A3,A1,A2,2X)', advance='no') ' KN', '-', ' M'
    call wrreal(u, 13, 5, 50d0)
    call wreol(u)
    write(u, '(5X,''- DOF 5 , '')', advance='no')
    write(u, '(5X,''ROTATION Y,RAD'',5X)', advance='no')
    call wrreal(u, 13, 5, 0.002d0)
    call wreol(u)
    write(u, '(5X,''- DOF 6 , '')', advance='no')
    write(u, '(5X,''  MOMENT Z,'',A3,A1,A2,2X)', advance='no') ' KN', '-', ' M'
    call wrreal(u, 13, 5, 25d0)
    call wreol(u)
    write(u, '(5X,''- LOCATION'')', advance='no')
    write(u, '(5X,''  COORD. X,'',A3,5X)', advance='no') '  M'
    call wrreal(u, 13, 5, 0.5d0)
    call wreol(u)
    write(u, '(5X,''- LOCATION'')', advance='no')
    write(u, '(5X,''  COORD. Y,'',A3,5X)', advance='no') '  M'
    call wrreal(u, 13, 5, 1d0)
    call wreol(u)
    write(u, '(5X,''- LOCATION'')', advance='no')
    write(u, '(5X,''  COORD. Z,'',A3,5X)', advance='no') '  M'
    call wrreal(u, 13, 5, -1d0)
    call wreol(u)
    write(u, '(/5X,''* DISTRIBUTED LOADS *''/)')
    write(u, '(5X,''  NL    AXIS    INI_PILE  END_PILE'',''  INC_PILE    SET_Y '','// &
      '''   FACTOR_Y     SET_Z    FACTOR_Z'')')
    write(u, '(5X,I4,3X,A6,3(I8,2X),4X)', advance='no') 1, 'GLOBAL', 1, 3, 1
    call wrblank(u, 2)
    call wrint(u, 8, 1)
    call wrreal(u, 14, 4, 1d0)
    call wrint(u, 8, 1)
    call wrreal(u, 14, 4, 0.5d0)
    call wreol(u)
    ! stiffness estimation without levels: the ten default levels
    write(u, '(/5X,''* DATA FOR FOUNDATION STIFFNESS *''/5X,''COMPUTED FOR EQUIVALENT '',5X,'// &
      '''CONCENTRATED LOAD AT ORIGIN''/)')
    write(u, '(/5X,''* FOUNDATION STIFFNESS LOAD LEVELS *''/)')
    write(u, '(5X,''  NL       LOAD LEVEL'')')
    call levelrow(u, 1, dble(0.1))
    do k = 2, 10
      lev = log10(dble(k))
      call levelrow(u, k, lev)
    end do
    write(u, '(/5X,''* DATA FOR INCREMENTAL/PUSHOVER '',''ANALYSIS *''/)')
    call echovar(u, 1, 'UX, FX')
    call echovar(u, 1, 'UY, FY')
    call echovar(u, 0, 'RZ, MZ')
    call echovar(u, 0, 'UZ, FZ')
    call echovar(u, 1, 'RY, MY')
    call echovar(u, 0, 'RX, MX')
    call echovar(u, 1, 'D. LOAD')
    call echovar(u, 1, 'SOIL MOVE')
    write(u, '(/5X,''* INCREMENTAL/PUSHOVER LOAD FACTORS *''/)')
    write(u, '(5X,''  NL       LOAD FACTOR'')')
    call levelrow(u, 1, 0.5d0)
    call levelrow(u, 2, 1d0)
    call levelrow(u, 3, 1.5d0)
    call controls(u, 1, 0, 0, 1d-5, 0d0, 0d0, 2d-6, '  M', 100, 100, 1d0, 0.1d0, 1, 1, 0, 0, .false.)
    write(u, '(///5X,''** SETS OF DISTRIBUTED LOAD **''/)')
    write(u, '(/5X,''NUMBER OF SETS :'',I5)') 1
    write(u, '(/5X,''DIST. LOAD SET : '',I5)') 1
    write(u, '(5X,''  NL           DEPTH         LOAD '')')
    write(u, '(5X,15X,''('',A2,'')'',8X,''('',A3,''/'',A2,'')'')') ' M', ' KN', ' M'
    call setrow(u, 1, 0d0, 10d0)
    call setrow(u, 2, 5d0, 0d0)

    ! TABLE D
    write(u, '(///5X,''* TABLE D *   ARRANGEMENT OF PILE GROUPS'')')
    write(u, '(/3X,''  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP '','' P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET '')')
    write(u, '(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)') &
      1, 'PIN', 'FIX', 1, 0, 1, 'U', 1, 'U', 0
    write(u, '(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)') &
      2, 'FIX', 'RES', 1, 0, 1, 'U', 1, 'U', 0
    write(u, '(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)') &
      3, 'FIX', 'FIX', 2, 0, 1, 'U', 1, 'U', 0
    write(u, '(/5X,''GROUP'',1X,2X,''CorX,'',A2,4X,''CorY,'',A2,4X,''CorZ,'',A2,1X,'' ALPHA,'',A3,1X,''  BETA,'','// &
      'A3,1X,'' THETA,'',A3,2X,''GROUND,'',A2,1X,''SPz,'',A3,A1,A2,1X,''SPy,'',A3,A1,A2)') &
      ' M', ' M', ' M', 'DEG', 'DEG', 'DEG', ' M', ' KN', '-', ' M', ' KN', '-', ' M'
    call grouprow3(u, 1, (/0d0, -1.5d0, 0d0, 0d0, 90d0, 0d0, 1d0, 0d0, 5000d0/))
    call grouprow3(u, 2, (/0d0, 1.5d0, 0d0, 15d0, 80d0, 30d0, 1d0, 1000d0, 0d0/))
    call grouprow3(u, 3, (/0.2d0, 0d0, 1.5d0, 0d0, 90d0, 0d0, 1.2d0, 0d0, 0d0/))

    ! TABLE E
    write(u, '(///5X,''* TABLE E *   PILE GEOMETRY AND PROPERTIES ''/5X,''              PILE TYPE = 1 - '// &
      'DRIVEN PILE''/5X,''                        = 2 - DRILLED SHAFT'')')
    write(u, '(/7X,''PROP  '','' SECTS '',''  INC  '',''   PILE TYPE'',6X,''LENGTH,'',A3,4X)') '  M'
    call typerow(u, 1, 1, 40, 1, 12d0)
    call typerow(u, 2, 2, 30, 2, 10d0)
    write(u, '(/5X,''* PILE SECTIONS *'')')
    write(u, '(/7X,''PROP    '',''SECT'',6X,''FROM,'',A2,9X,''TO,'',A2,4X,''CROSS SECT'',2X)') ' M', ' M'
    call segrow(u, 1, 1, 0d0, 12d0, 1)
    call segrow(u, 2, 1, 0d0, 4d0, 2)
    call segrow(u, 2, 2, 4d0, 10d0, 1)

    ! cross sections: a round prestressed pile with manual strands, a general section
    write(u, '(/5X,''* PILE CROSS SECTIONS *'')')
    write(u, '(/5X,'' CROSS SECTION       : '',I5/5X,'' SECTION NAME        : '',A32)') 1, f32('PRESTRESSED ROUND 450')
    write(u, '(5X,'' TYPE                : '','' NONLINEAR'')')
    write(u, '(5X,'' CROSS SECTION TYPE  :'','' ROUND PRESTRESSED PILE     '')')
    call vline(u, 'EXTERNAL DIAMETER', 450d0, 'MM')
    call vline(u, 'VOID DIAMETER', 150d0, 'MM')
    call vline(u, 'CONCRETE FC', 40000d0, ' KN/ M**2')
    call vcount(u, 'NUMBER STRANDS', 3)
    call vlabel(u, 'STRAND TYPE')
    write(u, '(5X,'' GRADE 270 LO-LAX      '')')
    call vline(u, 'FU STRAND', 1.86d6, ' KN/ M**2')
    call vline(u, 'ES STRAND', 1.96d8, ' KN/ M**2')
    call vline(u, 'INITIAL PRESS. FORCE', 130d0, ' KN')
    call vline(u, 'FRACT. PRESS. LOSSES', 0.2d0, '')
    call vline(u, 'FORCE AFTER LOSSES', 110d0, ' KN')
    call vlabel(u, 'STRAND LAYOUT')
    write(u, '(5X,'' MANUAL      '')')
    call vlabel(u, 'STRAND A , D, COORDS')
    call wrblank(u, 6)
    call puttext(u, 'MM^2')
    call wrblank(u, 12)
    call puttext(u, 'MM')
    call wrblank(u, 13)
    call puttext(u, 'MM')
    call wrblank(u, 13)
    call puttext(u, 'MM')
    call wreol(u)
    call strandrow(u, 1, 98.7d0, 12.7d0, 150d0, 0d0)
    call strandrow(u, 2, 98.7d0, 12.7d0, -75d0, 130d0)
    call strandrow(u, 3, 500d0, 12.7d0, -75d0, -130d0)
    call vline(u, 'EQ. YOUNG MODULUS', 3d7, ' KN/ M**2')
    write(u, '(/5X,'' CROSS SECTION       : '',I5/5X,'' SECTION NAME        : '',A32)') 2, f32('GENERAL 300')
    write(u, '(5X,'' TYPE                : '','' ELASTIC'')')
    write(u, '(5X,'' CROSS SECTION TYPE  :'','' GENERAL SECTION  '')')
    call vline(u, 'EQUIVALENT DIAMETER', 300d0, 'MM')
    call vline(u, 'YOUNG MODULUS', 2.5d7, ' KN/ M**2')
    write(u, '(/5X,''* PILE CROSS SECTIONS PROPERTIES *'')')
    write(u, '(/5X,''         ELASTIC SECTIONS         '')')
    write(u, '(/2X,''  SECT'',9X,''DIAM,'',A2,3X,2X,''PERIM,'',A2,1X,2X,''AREA,'',A2,A2,A1,2X,'' Iz,'',A2,A2,A1,3X,'// &
      ''' Iy,'',A2,A2,A1,2X,'' GJ,'',A3,A1,A2,A2,A1,2X,'' Mn,'',A3,A1,A2,3X,'' Vn,'',A3)') &
      'MM', 'MM', 'MM', '**', '2', 'MM', '**', '4', 'MM', '**', '4', ' KN', '-', ' M', '**', '2', ' KN', '-', ' M', ' KN'
    call wrblank(u, 2)
    call wrint(u, 5, 2)
    call wrblank(u, 5)
    call wrreal(u, 12, 4, 300d0)
    call wrreal(u, 14, 5, 942.5d0)
    call wrreal(u, 12, 4, 70000d0)
    call wrreal(u, 12, 4, 3.976d8)
    call wrreal(u, 12, 4, 3.976d8)
    call wrblank(u, 1)
    call wrreal(u, 12, 4, 8000d0)
    call wrreal(u, 12, 4, 0d0)
    call wrreal(u, 12, 4, 80d0)
    call wreol(u)
    write(u, '(/5X,''         NONLINEAR SECTIONS       '')')
    write(u, '(/2X,''  SECT'',4X,''DIAM,'',A2,3X,''PERIM,'',A2,1X,''AREA,'',A2,A2,A1,2X,'' Iz,'',A2,A2,A1,2X,'// &
      ''' Iy,'',A2,A2,A1,1X,'' GJ,'',A3,A1,A2,A2,A1,2X,'' EIz IND '','' EIy IND '',1X,'' Mn,'',A3,A1,A2,3X,'// &
      ''' Vn,'',A3)') 'MM', 'MM', 'MM', '**', '2', 'MM', '**', '4', 'MM', '**', '4', ' KN', '-', ' M', '**', '2', &
      ' KN', '-', ' M', ' KN'
    call wrblank(u, 2)
    call wrint(u, 5, 1)
    call wrblank(u, 1)
    call wrreal(u, 11, 4, 450d0)
    call wrreal(u, 11, 4, 1414d0)
    call wrreal(u, 11, 4, 159000d0)
    call wrreal(u, 11, 4, 0d0)
    call wrreal(u, 11, 4, 0d0)
    call wrblank(u, 2)
    call wrreal(u, 11, 4, 5d4)
    call wrblank(u, 2)
    call wrint(u, 5, 0)
    call wrblank(u, 4)
    call wrint(u, 5, 0)
    call wrblank(u, 4)
    call wrreal(u, 11, 4, 300d0)
    call wrreal(u, 11, 4, 250d0)
    call wreol(u)

    ! TABLE F
    write(u, '(///5X,''* TABLE F *   SOIL DATA'')')
    write(u, '(//5X,''SOILS INFORMATION'')')
    write(u, '(/8X,'' GROUND SURFACE          ='')', advance='no')
    call wrreal(u, 13, 5, 0d0)
    write(u, '('' '',A3)') '  M'
    write(u, '(/9X,I1,'' LAYER(S) OF SOIL'')') 2
    call layerhead(u, 1, 'THE SOIL IS A STIFF CLAY WITH FREE WATER')
    call frow(u, 'X COORDINATE', '       ( M) ', 0d0, 6d0)
    call frow(u, 'EFFECTIVE UNIT WEIGHT', '( KN/ M**3) ', 8d0, 8.5d0)
    call frow(u, 'UNDRAINED COHESION, C', '( KN/ M**2) ', 60d0, 80d0)
    call frow(u, 'P-Y SUBGRADE MODULUS', '( KN/ M**3) ', 50000d0, 50000d0)
    call frow(u, 'STRAIN AT 50% STRESS', '', 0.007d0, 0.005d0)
    call frow(u, 'ULTIMATE UNIT SIDE FRICTION', '( KN/ M**2) ', 40d0, 50d0)
    call frow(u, 'ULTIMATE UNIT TIP RESISTANCE', '( KN/ M**2) ', 540d0, 720d0)
    call layerhead(u, 2, 'THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER')
    call frow(u, 'X COORDINATE', '       ( M) ', 6d0, 20d0)
    call frow(u, 'EFFECTIVE UNIT WEIGHT', '( KN/ M**3) ', 9d0, 9.5d0)
    call frow(u, 'MAXIMUM STRESS TRANSFER', '( KN/ M**2) ', 100d0, 120d0)
    call frow(u, 'ELASTIC SUBGRADE MODULUS', '( KN/ M**3) ', 30000d0, 35000d0)
    call frow(u, 'ULTIMATE UNIT SIDE FRICTION', '( KN/ M**2) ', 60d0, 70d0)
    call frow(u, 'ULTIMATE UNIT TIP RESISTANCE', '( KN/ M**2) ', 900d0, 1000d0)

    ! TABLE H, I: user curves
    write(u, '(///5X,''* TABLE H *   AXIAL LOAD VS DISPLACEMENT '')')
    write(u, '(/5X,''USER DEFINED'','' AXIAL LOAD-DISPLACEMENT CURVES'')')
    write(u, '(/7X,''NUM OF CURVES'',I3)') 1
    write(u, '(/8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3/)') 1, 3
    write(u, '(7X,''DISPLACEMENT,'',A3,7X,''AXIAL LOAD,'',A3)') '  M', ' KN'
    call curverow(u, -0.01d0, -500d0)
    call curverow(u, 0d0, 0d0)
    call curverow(u, 0.02d0, 1500d0)
    write(u, '(///5X,''* TABLE I *   TORS. MOM. VS ANGLE ROT. '')')
    write(u, '(/5X,''USER DEFINED TORQUE-ROTATION CURVE'')')
    write(u, '(/7X,''NUM OF CURVES'',I3)') 1
    write(u, '(/8X,''CURVE'',I3,10X,''NUM OF POINTS'',I3/)') 1, 3
    write(u, '(9X,''ROT. ANGLE,'',''Rad.'',5X,''TORS.MOMEN,'',A3,A1,A2)') ' KN', '-', ' M'
    call curverow(u, -0.01d0, -20d0)
    call curverow(u, 0d0, 0d0)
    call curverow(u, 0.01d0, 20d0)

    ! TABLE J: the user set of two non-symmetric curves; the listing copied
    write(u, '(///5X,''* TABLE J *   MOMENT CURVATURE SETS    '')')
    write(u, '(//5X,''  USER DEFINED MOMENT CURVATURE'')')
    write(u, '(/7X,''NUM OF SETS :'',I3)') 1
    write(u, '(//7X,''CURVE SET'',I3,10X,''NUM OF CURVES'',I3/)') 1, 2
    write(u, '(/8X,''CURVE'',I3,6X,''        AXIAL LOAD '',3X,D10.3,A4/)') 1, 0d0, '  KN'
    write(u, '(12X,''POINT'',14X,''MOMENT'',13X,''CURVATURE''/12X,''     '',13X,A4,''-'',A2,13X,''RADIAN/'',A2)') &
      '  KN', ' M', ' M'
    call pointrow(u, 1, -200d0, -0.02d0)
    call pointrow(u, 2, -200d0, -0.002d0)
    call pointrow(u, 3, 0d0, 0d0)
    call pointrow(u, 4, 200d0, 0.002d0)
    call pointrow(u, 5, 200d0, 0.02d0)
    write(u, '(/8X,''CURVE'',I3,6X,''        AXIAL LOAD '',3X,D10.3,A4/)') 2, 500d0, '  KN'
    write(u, '(12X,''POINT'',14X,''MOMENT'',13X,''CURVATURE''/12X,''     '',13X,A4,''-'',A2,13X,''RADIAN/'',A2)') &
      '  KN', ' M', ' M'
    call pointrow(u, 1, -300d0, -0.02d0)
    call pointrow(u, 2, -300d0, -0.003d0)
    call pointrow(u, 3, 0d0, 0d0)
    call pointrow(u, 4, 300d0, 0.003d0)
    call pointrow(u, 5, 300d0, 0.02d0)
    write(u, '(//5X,''  INTERNALLY GENERATED MOMENT CURVATURE''/)')
    open(31, file='model_b.mcv', status='old')
    do
      read(31, '(A256)', iostat=i) line
      if (i /= 0) exit
      call puttext(u, trim(line(1:256)))
      call wreol(u)
    end do
    close(31)

    ! TABLE J2
    write(u, '(///5X,''* TABLE J2 *  SOIL MOVEMENT DATA       '')')
    write(u, '(12X,''POINT'',9X,''DEPTH'',13X,''MOVE Y-DIR'',13X,''MOVE Z-DIR''/12X,''     '',9X,2X,A2,18X,A2,'// &
      '18X,A2)') ' M', ' M', ' M'
    call wrblank(u, 10)
    call wrint(u, 5, 1)
    call wrblank(u, 11)
    call wrreal(u, 12, 5, 0d0)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, 0.05d0)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, 0.02d0)
    call wreol(u)
    call wrblank(u, 10)
    call wrint(u, 5, 2)
    call wrblank(u, 11)
    call wrreal(u, 12, 5, 4d0)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, 0d0)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, 0d0)
    call wreol(u)

    ! TABLE K: option 4, the factors given along Y and Z
    write(u, '(///5X,''* TABLE K *   REDUCTION FACTORS        '')')
    write(u, '(/7X,''REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS'',1X,''ALONG Y-DIRECTION''/7X,'// &
      '''                                 ''/7X,''     GROUP NO     P-FACTOR     Y-FACTOR        ''/)')
    call factorrow(u, 1, 1d0, 1d0)
    call factorrow(u, 2, 0.9d0, 1d0)
    call factorrow(u, 3, 1d0, 1d0)
    write(u, '(/7X,''REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS'',1X,''ALONG Z-DIRECTION''/7X,'// &
      '''                                 ''/7X,''     GROUP NO     P-FACTOR     Y-FACTOR        ''/)')
    call factorrow(u, 1, 1d0, 1d0)
    call factorrow(u, 2, 0.8d0, 1d0)
    call factorrow(u, 3, 1d0, 1d0)
    close(u)
  end subroutine

  subroutine loadrow2(u, l, fx, fy, mz, x, y)
    integer, intent(in) :: u, l
    real(8), intent(in) :: fx, fy, mz, x, y
    call wrblank(u, 5)
    call wrint(u, 4, l)
    call wrblank(u, 1)
    call wrreal(u, 13, 5, fx)
    call wrreal(u, 13, 5, fy)
    call wrreal(u, 13, 5, mz)
    call wrreal(u, 13, 5, x)
    call wrreal(u, 13, 5, y)
    call wreol(u)
  end subroutine
  subroutine loadrow3(u, l, v)
    integer, intent(in) :: u, l
    real(8), intent(in) :: v(9)
    integer :: i
    call wrblank(u, 2)
    call wrint(u, 4, l)
    call wrblank(u, 1)
    do i = 1, 9
      call wrreal(u, 10, 2, v(i))
    end do
    call wreol(u)
  end subroutine
  subroutine grouprow2(u, g, v, h, s, gr, sp, spc)
    integer, intent(in) :: u, g
    real(8), intent(in) :: v, h, s, gr, sp, spc
    call wrblank(u, 5)
    call wrint(u, 5, g)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, v)
    call wrreal(u, 13, 5, h)
    call wrreal(u, 13, 5, s)
    call wrreal(u, 13, 5, gr)
    call wrreal(u, 13, 5, sp)
    call wrreal(u, 13, 5, spc)
    call wreol(u)
  end subroutine
  subroutine grouprow3(u, g, v)
    integer, intent(in) :: u, g
    real(8), intent(in) :: v(9)
    integer :: i
    call wrblank(u, 4)
    call wrint(u, 4, g)
    call wrblank(u, 2)
    do i = 1, 9
      if (i > 1) call wrblank(u, 1)
      call wrreal(u, 10, 3, v(i))
    end do
    call wreol(u)
  end subroutine
  subroutine typerow(u, p, ns, ni, it, l)
    integer, intent(in) :: u, p, ns, ni, it
    real(8), intent(in) :: l
    call wrblank(u, 5)
    call wrint(u, 5, p)
    call wrint(u, 7, ns)
    call wrint(u, 8, ni)
    call wrint(u, 11, it)
    call wrblank(u, 3)
    call wrreal(u, 16, 4, l)
    call wreol(u)
  end subroutine
  subroutine segrow(u, p, j, a, b, s)
    integer, intent(in) :: u, p, j, s
    real(8), intent(in) :: a, b
    call wrblank(u, 5)
    call wrint(u, 5, p)
    call wrint(u, 8, j)
    call wrblank(u, 1)
    call wrreal(u, 14, 5, a)
    call wrreal(u, 15, 5, b)
    call wrint(u, 8, s)
    call wreol(u)
  end subroutine
  subroutine barrow(u, i, a, d, y, z)
    integer, intent(in) :: u, i
    real(8), intent(in) :: a, d, y, z
    write(u, '(5X,'' - REBAR '',I4,7X,'' : '')', advance='no') i
    call wrreal(u, 13, 5, a)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, d)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, y)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, z)
    call wreol(u)
  end subroutine
  subroutine strandrow(u, i, a, d, y, z)
    integer, intent(in) :: u, i
    real(8), intent(in) :: a, d, y, z
    write(u, '(5X,'' - STRAND '',I4,6X,'' : '')', advance='no') i
    call wrreal(u, 13, 5, a)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, d)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, y)
    call wrblank(u, 3)
    call wrreal(u, 13, 5, z)
    call wreol(u)
  end subroutine
  subroutine props6(u, a, b, c, d, e, f)
    integer, intent(in) :: u
    real(8), intent(in) :: a, b, c, d, e, f
    call wrreal(u, 14, 5, a)
    call wrreal(u, 14, 5, b)
    call wrreal(u, 14, 5, c)
    call wrreal(u, 14, 5, d)
    call wrreal(u, 14, 5, e)
    call wrreal(u, 14, 5, f)
    call wreol(u)
  end subroutine
  subroutine layerhead(u, l, name)
    integer, intent(in) :: u, l
    character(*), intent(in) :: name
    write(u, '(/9X,''LAYER'',I3)') l
    write(u, '(9X,A)') name
    write(u, '(9X,''                              '',15X,'' TOP OF LAYER    BOTTOM OF LAYER '')')
  end subroutine
  subroutine requestrow(u, r, g, d)
    integer, intent(in) :: u, r, g
    real(8), intent(in) :: d
    call wrblank(u, 5)
    call wrint(u, 8, r)
    call wrblank(u, 8)
    call wrint(u, 8, g)
    call wrblank(u, 10)
    call wrreal(u, 14, 5, d)
    call wreol(u)
  end subroutine
  subroutine pyhead(u, c, d)
    integer, intent(in) :: u, c
    real(8), intent(in) :: d
    write(u, '(/8X,''CURVE'')', advance='no')
    call wrint(u, 8, c)
    call wrblank(u, 6)
    call puttext(u, 'DISTANCE FROM ORIGIN (X-COORD.)')
    call wrblank(u, 3)
    call wrreal(u, 10, 5, d)
    write(u, '(A3)') ' FT'
    call wreol(u)
    write(u, '(12X,''POINT'',13X,''P'',A4,17X,''Y'',A3)') ' LBS', ' IN'
  end subroutine
  subroutine j1row(u, d, p, y)
    integer, intent(in) :: u
    real(8), intent(in) :: d, p, y
    call wrblank(u, 11)
    call wrreal(u, 12, 5, d)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, p)
    call wrblank(u, 9)
    call wrreal(u, 12, 5, y)
    call wreol(u)
  end subroutine
end program
