/*
 * Turns JSON into vectors, rotations, colours and rectangles, and back. Each Read tries its
 * accepted shapes in turn, using the shared array and object readers to fill a local float array.
 * It assigns `out` only after one shape has matched in full, so a rejected value leaves the field
 * as it was and sets `expected` for the caller's error. The writers send their floats through
 * WritableFloat, except that a rotation about z alone becomes one rounded number of degrees.
 */
#include <cctype>
#include <charconv>

#include "engine/serialize/FieldCodec.h"

namespace peekaro::serialize {

// to_chars emits the fewest digits that still identify this float, and parsing them as a double
// gives the nearest double to that short text. Widening 0.1f directly would keep the float's
// rounding error as extra digits.
double WritableFloat(float v) {
    if (!std::isfinite(v)) return 0.0;
    // Ample for the shortest form of any finite float, sign and exponent included, so to_chars
    // cannot run out of room.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, v);
    double shortest = static_cast<double>(v);
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

bool ReadNumber(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out);
}

namespace {

// Reads the named members of an object; every member must be a number and no other key may
// appear. `required` of them must be present.
bool ReadNumberObject(const Json& j, std::initializer_list<const char*> names, size_t required,
                      float* out) {
    // Optional names must come last in `names`, because only indexes below `required` are counted.
    // With x, y, z and 2 required, {"x", "z"} counts 1 and is rejected. Slots of absent optional
    // keys keep the caller's defaults.
    if (!j.is_object()) return false;
    size_t found = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        size_t i = 0;
        for (const char* n : names) {
            if (it.key() == n) break;
            ++i;
        }
        if (i == names.size()) return false;
        double v = 0;
        if (!ReadNumber(*it, v)) return false;
        out[i] = static_cast<float>(v);
        if (i < required) ++found;
    }
    return found == required;
}

// May leave `out` partly filled on failure. Callers can still try ReadNumberObject on the same
// buffer, since that one rejects an array before writing anything.
bool ReadNumberArray(const Json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        double v = 0;
        if (!ReadNumber(j[i], v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Json Number(float v) {
    return WritableFloat(v);
}

}  // namespace

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext&, std::string& expected) {
    float v[2] = {out.x, out.y};
    if (!ReadNumberArray(j, 2, 2, v) && !ReadNumberObject(j, {"x", "y"}, 2, v)) {
        expected = R"(a 2D vector like [x, y] or {"x": .., "y": ..})";
        return false;
    }
    out = {v[0], v[1]};
    return true;
}
Json FieldCodec<Vec2>::Write(const Vec2& v, SaveContext&) {
    // Braces around plain numbers build a JSON array; the string-keyed pairs used for quaternions
    // and rectangles build an object.
    return {Number(v.x), Number(v.y)};
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext&, std::string& expected) {
    float v[3] = {0, 0, 0};
    // z is optional in both shapes and stays 0 when absent.
    if (!ReadNumberArray(j, 2, 3, v) && !ReadNumberObject(j, {"x", "y", "z"}, 2, v)) {
        expected = R"(a vector like [x, y, z] or [x, y])";
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}
Json FieldCodec<Vec3>::Write(const Vec3& v, SaveContext&) {
    return {Number(v.x), Number(v.y), Number(v.z)};
}

bool FieldCodec<Quat>::Read(const Json& j, Quat& out, LoadContext&, std::string& expected) {
    double degrees = 0;
    float e[3] = {0, 0, 0};
    float q[4] = {0, 0, 0, 1};
    if (ReadNumber(j, degrees)) {
        out = Quat::FromEulerZ(static_cast<float>(degrees));
        return true;
    }
    if (ReadNumberArray(j, 3, 3, e)) {
        out = Quat::FromEuler(e[0], e[1], e[2]);
        return true;
    }
    if (ReadNumberObject(j, {"x", "y", "z", "w"}, 4, q)) {
        float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // A quaternion of almost no length has no direction to normalise, so it falls through to
        // the error. Otherwise {0, 0, 0, 2} becomes {0, 0, 0, 1}.
        if (len > 1e-6f) {
            // A unit quaternion as written is kept bit for bit, so saving it again is stable.
            if (std::fabs(len - 1) < 1e-5f) len = 1;
            out = {q[0] / len, q[1] / len, q[2] / len, q[3] / len};
            return true;
        }
    }
    expected =
        R"(a rotation: z degrees, [x, y, z] euler degrees or a quaternion {"x", "y", "z", "w"})";
    return false;
}
// With x and y near zero, the angle is rounded to four decimals: 89.99999 is written as 90.
Json FieldCodec<Quat>::Write(const Quat& q, SaveContext&) {
    // Rotations about z alone, the usual case in 2D, stay readable as degrees.
    // Rounded so that saving what was loaded writes the same number again.
    if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f)
        return std::round(static_cast<double>(q.EulerZ()) * 1e4) / 1e4;
    return {{"x", Number(q.x)}, {"y", Number(q.y)}, {"z", Number(q.z)}, {"w", Number(q.w)}};
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext&, std::string& expected) {
    expected =
        R"(a colour like "#rrggbb", "#rrggbbaa", [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..})";
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Both lengths are odd, so the digits after '#' form whole pairs and s[i + 1] stays in
        // bounds.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha starts opaque for the six-digit form.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 1; i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // i runs 1, 3, 5, 7 and maps to bytes 0 to 3. In "#ff8000", i = 3 reads "80", giving 8
            // * 16 + 0 = 128 for green.
            bytes[(i - 1) / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    // Three channels are enough; alpha then stays 1.
    float c[4] = {1, 1, 1, 1};
    if (!ReadNumberArray(j, 3, 4, c) && !ReadNumberObject(j, {"r", "g", "b", "a"}, 3, c))
        return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
Json FieldCodec<Color>::Write(const Color& c, SaveContext&) {
    return {Number(c.r), Number(c.g), Number(c.b), Number(c.a)};
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& out, LoadContext&, std::string& expected) {
    float v[4] = {0, 0, 0, 0};
    // There is no list form, and all four keys are required.
    if (!ReadNumberObject(j, {"x", "y", "width", "height"}, 4, v)) {
        expected = R"(a rectangle {"x": .., "y": .., "width": .., "height": ..})";
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldCodec<Rect>::Write(const Rect& r, SaveContext&) {
    return {{"x", Number(r.x)},
            {"y", Number(r.y)},
            {"width", Number(r.width)},
            {"height", Number(r.height)}};
}

}  // namespace peekaro::serialize
