// poly_fit.h - the least-squares polynomial of a dependency.
#pragma once

namespace chartbook {

// Fits the polynomial of degree M (0..8) to the KT points X, Y by the
// normal equations, solved in double with Gaussian elimination, partial
// pivoting and back substitution. C (room for at least 10) receives the
// coefficients, constant term first: y = C[0] + C[1] x + ... + C[M] x^M,
// and 0 in C[M+1..9].
//
// With fewer distinct abscissas than M + 1 the system has no unique
// solution; the fit then takes the highest degree the points determine
// (a line for two abscissas, the mean for one, 0 for no point), and so it
// does when the elimination meets a zero pivot or a coefficient beyond the
// range of a float. Returns the degree actually fitted (-1: no point).
int APR(int KT, const float* X, const float* Y, int M, double* C);

// c[0] + c[1] x + ... + c[degree] x^degree.
double poly(double x, int degree, const double* c);

}  // namespace chartbook
