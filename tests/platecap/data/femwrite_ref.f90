! Reference export files of the flexible cap's plate model: a 1 x 1 mesh
! under a load with a torque and a 2 x 1 mesh without one, written with the
! FORMATs of the export data file and the export keyword file.
! Build and run here: gfortran -o /tmp/femwrite_ref femwrite_ref.f90 && /tmp/femwrite_ref
program femwrite_ref
  implicit none
  call one(1, 1, 5000.0d0, 'femwrite_1x1')
  call one(2, 1, 0.0d0, 'femwrite_2x1')
contains
  subroutine one(nx, ny, p4, stem)
    integer, intent(in) :: nx, ny
    double precision, intent(in) :: p4
    character(*), intent(in) :: stem
    double precision, parameter :: pi = 3.141592653589793d0
    double precision :: L, W, T, offy, offz, emod, nu, dtf, dtfmin, captol
    double precision :: dx, dy, hx, hy, y0, y, z, a, f, c, ca, cf
    double precision :: P(6), yy(100), zz(100), ld(9, 9), ph(9, 2)
    double precision :: px(2), py(2), pz(2), alpha(2), beta(2), ang4(2), d(3)
    integer :: conn(2), itmax, npoin, nelem, n, j, k, i, e, b, m, tt, nclod, nd(8, 20), q
    L = 12.0d0; W = 10.0d0; T = 2.0d0; offy = 0.5d0; offz = -0.25d0
    emod = 3.6d6; nu = 0.2d0
    dtf = 0.25d0; dtfmin = 0.01d0; itmax = 100; captol = 1.0d-5
    P = (/ 1000.0d0, 200.0d0, -300.0d0, p4, 400.0d0, -600.0d0 /)
    px = (/ 0.0d0, 0.5d0 /); py = (/ -3.0d0, 3.0d0 /); pz = (/ 2.5d0, -2.5d0 /)
    alpha = (/ 0.0d0, pi / 2.0d0 /)
    beta = (/ pi / 2.0d0, 80.54d0 * pi / 180.0d0 /)
    ang4 = (/ 0.0d0, 225.0d0 * pi / 180.0d0 /)
    conn = (/ 2, 1 /)

    nelem = nx * ny
    npoin = (2 * nx + 1) * (ny + 1) + (nx + 1) * ny
    dx = L / nx; dy = W / ny; hx = dx / 2.0d0; hy = -dy / 2.0d0
    y0 = offy - L / 2.0d0
    z = W / 2.0d0 - offz
    n = 0
    do j = 1, ny + 1
      y = y0
      do k = 1, 2 * nx + 1
        if (k > 1) y = y + hx
        n = n + 1; yy(n) = y; zz(n) = z
      end do
      if (j == ny + 1) exit
      z = z + hy
      y = y0
      do k = 1, nx + 1
        if (k > 1) then
          y = y + hx
          y = y + hx
        end if
        n = n + 1; yy(n) = y; zz(n) = z
      end do
      z = z + hy
    end do
    do j = 1, ny
      b = 1 + (j - 1) * (3 * nx + 2); m = b + 2 * nx + 1; tt = b + 3 * nx + 2
      do i = 1, nx
        e = (j - 1) * nx + i
        nd(1, e) = b + 2 * (i - 1); nd(2, e) = nd(1, e) + 2
        nd(3, e) = tt + 2 * i; nd(4, e) = tt + 2 * (i - 1)
        nd(5, e) = nd(1, e) + 1; nd(6, e) = m + i
        nd(7, e) = tt + 2 * i - 1; nd(8, e) = m + i - 1
      end do
    end do

    ld = 0.0d0
    ld(4:6, 1) = P(1:3); ld(8:9, 1) = P(5:6)
    nclod = 1
    if (abs(P(4)) > 1.0e-10) then
      nclod = 9
      a = min(T, L / 2.0d0, W / 2.0d0)
      f = P(4) / (8.0d0 * a)
      c = 0.7071067811865476d0
      ca = c * a; cf = c * f
      ld(2, 2) = a;   ld(6, 2) = f
      ld(3, 3) = a;   ld(5, 3) = -f
      ld(2, 4) = -a;  ld(6, 4) = -f
      ld(3, 5) = -a;  ld(5, 5) = f
      ld(2, 6) = ca;  ld(3, 6) = ca;  ld(5, 6) = -cf; ld(6, 6) = cf
      ld(2, 7) = -ca; ld(3, 7) = ca;  ld(5, 7) = -cf; ld(6, 7) = -cf
      ld(2, 8) = -ca; ld(3, 8) = -ca; ld(5, 8) = cf;  ld(6, 8) = -cf
      ld(2, 9) = ca;  ld(3, 9) = -ca; ld(5, 9) = cf;  ld(6, 9) = cf
    end if
    do q = 1, 2
      d(1) = abs(cos(alpha(q)))
      d(2) = abs(cos(ang4(q)) * cos(beta(q)))
      d(3) = abs(sin(ang4(q)) * cos(beta(q)))
      do k = 1, 3
        if (d(k) < 1.0e-10) d(k) = 0.0d0
      end do
      ph(1:3, q) = (/ px(q), py(q), pz(q) /)
      ph(4:6, q) = d
      ph(7:9, q) = merge(0.0d0, 1.0d0, conn(q) == 1)
    end do

    open (18, file=stem // '.dat', status='replace')
    write (18, *) 'TEST OF TOLVE5_FC'
    write (18, '(20I8)') npoin, nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, 2, 1
    write (18, '(4F10.4,I10,E13.5)') dtf, 0.0d0, 1.0d0, dtfmin, itmax, captol
    do e = 1, nelem
      write (18, '(20I8)') e, 1, nd(:, e)
    end do
    do n = 1, npoin
      write (18, '(2I8,3F12.4)') n, n, 0.0d0, yy(n), zz(n)
    end do
    write (18, '(I8,3E13.5)') 1, emod, nu, T
    do k = 1, nclod
      write (18, '(10E13.5)') ld(:, k)
    end do
    do q = 1, 2
      write (18, '(10E13.5)') ph(:, q)
    end do
    close (18)

    open (19, file=stem // '.key', status='replace')
    write (19, *) 'TOLVE5_FC'
    write (19, *) 'TITLE'
    write (19, *) 'TEST OF TOLVE5_FC'
    write (19, *) 'ELEMENT_DATA'
    write (19, *) 'QUAD8  REDUCED_INTEGRATION'
    do e = 1, nelem
      write (19, '(''*'',20I8)') e, 1, nd(:, e)
    end do
    write (19, *) 'END_ELEMENT_DATA'
    write (19, *) 'NODE_DATA'
    do n = 1, npoin
      write (19, '(''*'',I8,3F12.4)') n, 0.0d0, yy(n), zz(n)
    end do
    write (19, *) 'END_NODE_DATA'
    write (19, *) 'MATERIAL_DATA'
    write (19, '(''*'',''    ALL'',3E13.5)') emod, nu, T
    write (19, *) 'END_MATERIAL_DATA'
    write (19, *) 'CONCENTRATED_LOAD_DATA'
    do k = 1, nclod
      write (19, '(''*'',10E13.5)') ld(:, k)
    end do
    write (19, *) 'END_CONCENTRATED_LOAD_DATA'
    write (19, *) 'TOTAL_CONCENTRATED_STIFFNESS_DATA'
    do q = 1, 2
      write (19, '(''*'',10E13.5)') ph(:, q)
    end do
    write (19, *) 'END_TOTAL_CONCENTRATED_STIFFNESS_DATA'
    write (19, *) 'TIME_STEPPING_DATA'
    write (19, '(4F10.4,I10,E13.5)') dtf, 0.0d0, 1.0d0, dtfmin, itmax, captol
    write (19, *) 'END_TIME_STEPPING_DATA'
    write (19, *) 'END_DATA'
    close (19)
  end subroutine
end program
