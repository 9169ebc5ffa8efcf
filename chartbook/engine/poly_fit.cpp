// poly_fit.cpp - the least-squares polynomial of a dependency.
#include "chartbook/engine/poly_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "chartbook/document/model.h"

namespace chartbook {

namespace {

constexpr int kMaxDegree = 8;

// Number of different finite values among X[0..n-1].
int distinct(int n, const float* X) {
    // Holds kRows values, so n may not exceed that; APR clamps it.
    float v[kRows];
    int count = 0;
    for (int j = 0; j < n; ++j)
        if (std::isfinite(X[j])) v[count++] = X[j];
    // unique drops only neighbouring duplicates, hence the sort.
    std::sort(v, v + count);
    return int(std::unique(v, v + count) - v);
}

// The normal equations of degree M solved into C[0..M]; false when a pivot
// is 0 or a coefficient is not a finite float.
bool solve(int KT, const float* X, const float* Y, int M, double* C) {
    // Indices run from 1, so the coefficient of X^k is unknown k + 1.
    const int N = M + 1;
    double P[2 * kMaxDegree + 1] = {};   // P[s] = sum of X^s, s = 1..2M
    double A[kMaxDegree + 2][kMaxDegree + 2] = {};
    double B[kMaxDegree + 2] = {};
    double S[kMaxDegree + 2] = {};
    for (int s = 1; s <= 2 * M; ++s)
        for (int j = 0; j < KT; ++j) P[s] += std::pow(double(X[j]), s);
    for (int i = 1; i <= N; ++i)
        for (int jj = 1; jj <= N; ++jj) {
            const int K = i + jj - 2;
            // P[0] is never summed; the power 0 term is simply the number of points.
            A[i][jj] = K == 0 ? double(KT) : P[K];
        }
    for (int j = 0; j < KT; ++j) B[1] += Y[j];
    for (int i = 2; i <= N; ++i)
        for (int j = 0; j < KT; ++j) B[i] += Y[j] * std::pow(double(X[j]), i - 1);

    // Elimination with the largest remaining pivot of each column moved up, which limits rounding
    // error. If even that one is 0, the system has no single solution.
    for (int K = 1; K <= N - 1; ++K) {
        int L = K;
        for (int i = K + 1; i <= N; ++i)
            if (std::fabs(A[i][K]) > std::fabs(A[L][K])) L = i;
        if (L != K) {
            for (int jj = K; jj <= N; ++jj) std::swap(A[K][jj], A[L][jj]);
            std::swap(B[K], B[L]);
        }
        if (A[K][K] == 0) return false;
        for (int i = K + 1; i <= N; ++i) {
            const double factor = A[i][K] / A[K][K];
            A[i][K] = 0;
            for (int jj = K + 1; jj <= N; ++jj) A[i][jj] -= factor * A[K][jj];
            B[i] -= factor * B[K];
        }
    }
    if (A[N][N] == 0) return false;
    S[N] = B[N] / A[N][N];
    for (int i = N - 1; i >= 1; --i) {
        double sum = 0;
        for (int jj = i + 1; jj <= N; ++jj) sum += A[i][jj] * S[jj];
        S[i] = (B[i] - sum) / A[i][i];
    }
    for (int k = 0; k <= M; ++k) {
        // Written as a negated comparison so that NaN, which passes the pivot tests, is refused
        // too. C may be partly filled by then; APR clears it.
        if (!(std::fabs(S[k + 1]) <= FLT_MAX)) return false;
        C[k] = S[k + 1];
    }
    return true;
}

}  // namespace

int APR(int KT, const float* X, const float* Y, int M, double* C) {
    for (int k = 0; k < kCoefs; ++k) C[k] = 0;
    KT = std::clamp(KT, 0, kRows);
    M = std::clamp(M, 0, kMaxDegree);
    // n different abscissas fix at most degree n - 1: three points with M = 8 start at degree 2.
    // Each failure retries one degree lower. Three points all at X = 0 start at degree 0, giving
    // the mean of Y; without a finite abscissa the loop is skipped and the result is -1 with zero
    // coefficients.
    for (int degree = std::min(M, distinct(KT, X) - 1); degree >= 0; --degree) {
        if (solve(KT, X, Y, degree, C)) return degree;
        for (int k = 0; k < kCoefs; ++k) C[k] = 0;
    }
    return -1;
}

// Horner's scheme, from the highest coefficient down: c = {1, 2, 3} at x = 2 goes 3, 8, 17. The
// degree -1 of a failed fit evaluates to 0.
double poly(double x, int degree, const double* c) {
    if (degree < 0) return 0;
    double v = c[degree];
    for (int k = degree - 1; k >= 0; --k) v = v * x + c[k];
    return v;
}

}  // namespace chartbook
