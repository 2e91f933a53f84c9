! Writes the node rows of a per-node result file of 2500 piles of 200
! increments, 29 quantities present: per pile a heading record and 201 rows
! of 6 blanks, the depth and 29 values in 16-column general fields with 8
! significant digits.  The same values as bench_control.cpp.  Timed by
! hand for comparison (not part of the build):
!   gfortran -O2 nodefile_rows.f90 -o nodefile_rows && time ./nodefile_rows
! Measured on the development machine (8 shared cores, loaded), this program
! and the benchmarks one after the other in one sitting: 245.1 MB in 5.41 to
! 6.02 s, 41 to 45 MB/s (median 43.8); BM_NodeFile2500Piles/1 writes the same
! 246.6 MB in 663 to 710 ms, 347 to 372 MB/s (median 371), about 8.5 times
! as fast.  All the result writing of the analysis (BM_ResultWriting2500Piles,
! 419.7 MB on five files) ran at 349 MB/s on one thread and about 640 MB/s on
! the two sections' threads.  (The benchmark prints bytes_per_second in
! units of 2^20 bytes: 353.7 M/s there is 371 MB/s.)
program nodefile_rows
  implicit none
  integer, parameter :: npile = 2500, ninc = 200, nq = 29
  double precision :: row(nq + 1)
  integer :: g, pos, q, flags(nq)
  flags = 1
  open (14, file='nodefile_rows.txt', status='unknown', form='formatted')
  do g = 1, npile
    write (14, '(I10,29I5)') nq, flags
    do pos = 4, ninc + 4
      row(1) = (pos - 4) * 6.0d0
      do q = 1, nq
        row(q + 1) = sin(0.37d0 * pos + 0.11d0 * q + 0.01d0 * g) * 10.0d0 ** (mod(q, 9) - 3)
      end do
      write (14, '(6X,30G16.8)') row
    end do
  end do
  close (14)
end program nodefile_rows
