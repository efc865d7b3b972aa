#pragma once
// Arctangent to double precision (within an ulp or so), branch-free, so that a
// loop over it vectorises. The argument is moved next to 0, 0.5, 1, 1.5 or
// infinity, whose arctangents are known in two parts, and an odd polynomial of
// degree 23 is taken there.

namespace qvx::engine::detail {

// atan(p / q) for finite p >= 0 and q > 0, with one division.
[[gnu::always_inline]] inline double ArcTangentOfRatio(double p, double q) {
    // The centre in use: x = p/q < 7/16 keeps x; else one of 0.5, 1, 1.5, infinity,
    // whose reduced argument (a x + b) / (c x + d) is taken as (a p + b q) / (c p + d q).
    const bool c0 = p >= 0.4375 * q, c1 = p >= 0.6875 * q, c2 = p >= 1.1875 * q, c3 = p >= 2.4375 * q;
    double a = 1, b = 0, c = 0, d = 1, hi = 0, lo = 0;  // atan(centre) = hi + lo
    if (c0) a = 2, b = -1, c = 1, d = 2, hi = 4.63647609000806093515e-01, lo = 2.26987774529616870924e-17;
    if (c1) a = 1, b = -1, c = 1, d = 1, hi = 7.85398163397448278999e-01, lo = 3.06161699786838301793e-17;
    if (c2) a = 1, b = -1.5, c = 1.5, d = 1, hi = 9.82793723247329054082e-01, lo = 1.39033110312309984516e-17;
    if (c3) a = 0, b = -1, c = 1, d = 0, hi = 1.57079632679489655800e+00, lo = 6.12323399573676603587e-17;
    const double y = (a * p + b * q) / (c * p + d * q);
    const double z = y * y;
    const double w = z * z;
    // Even and odd powers of w apart, so that the two chains overlap.
    const double s1 =
        z * (3.33333333333329318027e-01 +
             w * (1.42857142725034663711e-01 +
                  w * (9.09088713343650656196e-02 +
                       w * (6.66107313738753120669e-02 +
                            w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
    const double s2 = w * (-1.99999999998764832476e-01 +
                           w * (-1.11111104054623557880e-01 +
                                w * (-7.69187620504482999495e-02 +
                                     w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
    return hi - ((y * (s1 + s2) - lo) - y);
}

}  // namespace qvx::engine::detail
