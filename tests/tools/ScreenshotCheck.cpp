// Checks a screenshot of the game against what its scene should show. Every check prints one
// line; the exit code is 1 when any fails.
//
//   screenshot_check FILE [--size WxH]
//       [--green-below FRACTION]            pitch green covers most of the bottom FRACTION
//       [--white-in X0,Y0,X1,Y1[,MIN]]      at least MIN (20) near-white pixels in the box
//       [--color-in X0,Y0,X1,Y1,R,G,B[,TOL]]      90% of the box within TOL (40) of the colour
//       [--not-color-in X0,Y0,X1,Y1,R,G,B[,TOL]]  at most 5% of the box near the colour
//       [--some-color-in X0,Y0,X1,Y1,R,G,B[,TOL[,MIN]]]  at least MIN (20) pixels near it
//
// Boxes are in pixels with the origin at the top left, the picture's own convention; X1 and Y1
// are excluded. Colours are 0..255.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
};

// Share of pitch green that the bottom band must have: stripes, shadows and the ball aside.
constexpr double kGreenShare = 0.6;
constexpr double kColorShare = 0.9;
constexpr double kStrayShare = 0.05;

std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        out.push_back(std::atof(item.c_str()));
    }
    return out;
}

bool isPitchGreen(const unsigned char* p) {
    return p[1] > 60 && p[1] > p[0] * 1.15 && p[1] > p[2] * 1.15;
}

bool isWhite(const unsigned char* p) {
    int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return lo > 200 && hi - lo < 30;
}

bool near(const unsigned char* p, const std::vector<double>& c, double tol) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(p[i] - c[4 + static_cast<std::size_t>(i)]) > tol) {
            return false;
        }
    }
    return true;
}

// Counts pixels of the box that pass `test`; false when the box leaves the picture.
template <class F>
bool count(const Picture& pic, const std::vector<double>& box, F test, long& hits, long& all) {
    int x0 = static_cast<int>(box[0]), y0 = static_cast<int>(box[1]);
    int x1 = static_cast<int>(box[2]), y1 = static_cast<int>(box[3]);
    if (x0 < 0 || y0 < 0 || x1 > pic.width || y1 > pic.height || x0 >= x1 || y0 >= y1) {
        return false;
    }
    hits = all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            hits += test(pic.at(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return true;
}

bool report(bool ok, const std::string& what, const std::string& detail) {
    std::printf("%s %s: %s\n", ok ? "PASS" : "FAIL", what.c_str(), detail.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [checks]\n", argv[0]);
        return 2;
    }
    Picture pic;
    int channels = 0;
    unsigned char* data = stbi_load(argv[1], &pic.width, &pic.height, &channels, 3);
    if (!data) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    pic.rgb.assign(data, data + static_cast<std::size_t>(pic.width) * pic.height * 3);
    stbi_image_free(data);

    bool allOk = true;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i], value = argv[i + 1];
        std::vector<double> v = numbers(value);
        long hits = 0, all = 0;
        if (option == "--size") {
            std::string expected = value,
                        got = std::to_string(pic.width) + "x" + std::to_string(pic.height);
            allOk &= report(expected == got, "size", got);
        } else if (option == "--green-below" && v.size() == 1) {
            auto top = static_cast<double>(pic.height) * (1.0 - v[0]);
            count(pic, {0, top, double(pic.width), double(pic.height)}, isPitchGreen, hits, all);
            double share = all ? double(hits) / double(all) : 0.0;
            allOk &=
                report(share >= kGreenShare, "pitch green below " + value, std::to_string(share));
        } else if (option == "--white-in" && (v.size() == 4 || v.size() == 5)) {
            long min = v.size() == 5 ? static_cast<long>(v[4]) : 20;
            bool inside = count(pic, v, isWhite, hits, all);
            allOk &= report(inside && hits >= min, "white in " + value,
                            std::to_string(hits) + " pixels");
        } else if ((option == "--color-in" || option == "--not-color-in") &&
                   (v.size() == 7 || v.size() == 8)) {
            double tol = v.size() == 8 ? v[7] : 40.0;
            bool inside = count(
                pic, v, [&](const unsigned char* p) { return near(p, v, tol); }, hits, all);
            double share = all ? double(hits) / double(all) : 0.0;
            bool ok = option == "--color-in" ? share >= kColorShare : share <= kStrayShare;
            allOk &= report(inside && ok, option.substr(2) + " " + value, std::to_string(share));
        } else if (option == "--some-color-in" && v.size() >= 7 && v.size() <= 9) {
            double tol = v.size() >= 8 ? v[7] : 40.0;
            long min = v.size() == 9 ? static_cast<long>(v[8]) : 20;
            bool inside = count(
                pic, v, [&](const unsigned char* p) { return near(p, v, tol); }, hits, all);
            allOk &= report(inside && hits >= min, "some color in " + value,
                            std::to_string(hits) + " pixels");
        } else {
            std::fprintf(stderr, "unknown check %s %s\n", option.c_str(), value.c_str());
            return 2;
        }
    }
    return allOk ? 0 : 1;
}
