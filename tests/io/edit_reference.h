// The number editing as first written, the reference of the differential
// tests of the record-file layer's editing (same arguments and results as
// io::edit_f, io::edit_e, io::edit_g and io::edit_list_real).
#pragma once

namespace tolve::io::reference {

int edit_f(char* out, int w, int d, double x, int k = 0);
int edit_e(char* out, int w, int d, double x, int k = 0, int e = 0, char letter = 'E');
int edit_g(char* out, int w, int d, double x, int k = 0);
int edit_g(char* out, int w, int d, double x, int k, int e);
int edit_list_real(char* out, double x);

}  // namespace tolve::io::reference
