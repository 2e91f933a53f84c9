! Writes the formatted plot data file from the unformatted one, record by
! record, with the layouts of the file's description:
!   triple      3 integers, each in 10 columns (curve headers of kinds 2, 3: 2)
!   node record integer in 10 columns, real in fixed notation 10.4
!   value row   10 blanks, then 1 to 6 reals, each after one blank, 1PG15.8
!   point       integer in 10 columns, then 2 reals as in a value row
! usage: plotfmt in.bin out.txt
program plotfmt
  implicit none
  integer :: ngrp, idim, iunit, p, cnt, kind, i, j, ip, flag, npt, kk, ios
  double precision :: x, v(6), y, f
  character(len=512) :: fin, fout
  call get_command_argument(1, fin)
  call get_command_argument(2, fout)
  open(1, file=fin, form='unformatted', access='sequential', status='old')
  open(2, file=fout, form='formatted', status='replace')
  read(1) ngrp, idim, iunit
  write(2, '(3I10)') ngrp, idim, iunit
  do
    read(1, iostat=ios) p, cnt, kind
    if (ios /= 0) exit
    write(2, '(3I10)') p, cnt, kind
    if (kind == 0) then
      read(1) v(1)
      write(2, '(10X,6(1X,1PG15.8))') v(1)
      if (idim == 3) then
        do j = 1, 4
          read(1) v(1:3)
          write(2, '(10X,6(1X,1PG15.8))') v(1:3)
        end do
      else
        do j = 1, 3
          read(1) v(1:2)
          write(2, '(10X,6(1X,1PG15.8))') v(1:2)
        end do
      end if
      do i = 1, cnt
        read(1) ip, x
        write(2, '(I10,F10.4)') ip, x
        if (idim == 3) then
          read(1) v(1:6)
          write(2, '(10X,6(1X,1PG15.8))') v(1:6)
        else
          read(1) v(1:4)
          write(2, '(10X,6(1X,1PG15.8))') v(1:4)
        end if
      end do
    else
      do i = 1, cnt
        read(1) ip, x
        write(2, '(I10,F10.4)') ip, x
        if (kind == 1) then
          read(1) flag, npt, kk
          write(2, '(3I10)') flag, npt, kk
        else
          read(1) flag, npt
          write(2, '(3I10)') flag, npt
        end if
        do j = 1, npt
          read(1) ip, y, f
          write(2, '(I10,2(1X,1PG15.8))') ip, y, f
        end do
      end do
    end if
  end do
  close(1)
  close(2)
end program plotfmt
