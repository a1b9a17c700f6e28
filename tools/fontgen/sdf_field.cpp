// Felzenszwalb-Huttenlocher squared distance transform, run per column and then per wanted row.
#include "tools/fontgen/sdf_field.h"
#include <cmath>
#include <limits>

namespace orvt::fontgen {

namespace {

// Computes signed pixel distances to the edge of a mask, positive inside, for selected rows.
// signed_distance_rows calls squared_distance_to once for the nearest set pixel and once for the
// nearest clear one. Each call runs dt1d down all columns, then across the wanted rows only,
// because those rows need the results of complete columns.
constexpr float kFar = 1e20f;

// One-dimensional squared distance transform of f (n samples) into d.
void dt1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z)
{
    // The caller's scratch vectors are reused between calls; n must be at least 1.
    v.assign(n, 0);
    z.assign(n + 1, 0.0f);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        // s is where the parabolas rooted at q and v[k] cross: zeros at 0 and 4 meet at 16 / 8 =
        // 2.
        float s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.0f * (q - v[k]));
        // Drops parabolas hidden by the new one; z[0] is minus infinity, so a finite s stops the
        // loop at k = 0.
        while (s <= z[k]) {
            --k;
            s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.0f * (q - v[k]));
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance from every pixel of the wanted rows to the nearest pixel with in == target.
std::vector<float> squared_distance_to(const Mask& m, bool target, const std::vector<int>& rows)
{
    std::vector<float> cols(size_t(m.w) * m.h);
    std::vector<float> f(std::max(m.w, m.h)), d(std::max(m.w, m.h));
    std::vector<int> v;
    std::vector<float> z;
    for (int x = 0; x < m.w; ++x) {
        // kFar is finite because subtracting two infinities in dt1d would give NaN.
        for (int y = 0; y < m.h; ++y)
            f[y] = (m.in[size_t(y) * m.w + x] != 0) == target ? 0.0f : kFar;
        dt1d(f.data(), d.data(), m.h, v, z);
        for (int y = 0; y < m.h; ++y)
            cols[size_t(y) * m.w + x] = d[y];
    }
    std::vector<float> out(rows.size() * m.w);
    for (size_t r = 0; r < rows.size(); ++r) {
        dt1d(&cols[size_t(rows[r]) * m.w], &out[r * m.w], m.w, v, z);
    }
    return out;
}

} // namespace

std::vector<float> signed_distance_rows(const Mask& mask, const std::vector<int>& rows)
{
    const std::vector<float> to_in = squared_distance_to(mask, true, rows);
    const std::vector<float> to_out = squared_distance_to(mask, false, rows);
    std::vector<float> out(rows.size() * mask.w);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int x = 0; x < mask.w; ++x) {
            const size_t i = r * mask.w + x;
            const bool inside = mask.in[size_t(rows[r]) * mask.w + x] != 0;
            // Half a pixel moves the zero from pixel centres to the edge: direct neighbours across
            // it, at distance 1, get +0.5 and -0.5.
            out[i] = inside ? std::sqrt(to_out[i]) - 0.5f : -(std::sqrt(to_in[i]) - 0.5f);
        }
    }
    return out;
}

} // namespace orvt::fontgen
