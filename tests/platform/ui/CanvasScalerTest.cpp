// Fitting the reference canvas into windows of other shapes: uniform scale, centred.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"

namespace {

void expectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Fit {
    const char* name;
    glm::vec2 window;
    float scale;
    glm::vec2 offset;  // canvas bottom-left in GL window pixels
};

class CanvasScalerFit : public ::testing::TestWithParam<Fit> {};

TEST_P(CanvasScalerFit, ScalesUniformlyAndCentres) {
    const Fit& fit = GetParam();
    const engine::CanvasScaler scaler{fit.window};
    EXPECT_FLOAT_EQ(scaler.scale(), fit.scale);
    EXPECT_FLOAT_EQ(scaler.offset().x, fit.offset.x);
    EXPECT_FLOAT_EQ(scaler.offset().y, fit.offset.y);

    // The window centre is the canvas centre; the canvas corners map to the letterbox edges.
    const glm::vec2 centre = scaler.toCanvas(fit.window * 0.5f);
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    const engine::Rect whole = scaler.toWindowGl({0, 0, 1920, 1080});
    EXPECT_NEAR(whole.x, fit.offset.x, 1e-3f);
    EXPECT_NEAR(whole.y, fit.offset.y, 1e-3f);
    EXPECT_NEAR(whole.width, 1920.0f * fit.scale, 1e-3f);
    EXPECT_NEAR(whole.height, 1080.0f * fit.scale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScalerFit,
    ::testing::Values(Fit{"reference", {1920, 1080}, 1.0f, {0, 0}},
                      Fit{"hd720", {1280, 720}, 2.0f / 3.0f, {0, 0}},
                      // Square: width limits, bars above and below (1080 * 800/1920 = 450).
                      Fit{"square800", {800, 800}, 800.0f / 1920.0f, {0, 175}},
                      // Ultra-wide: height limits, bars left and right.
                      Fit{"ultrawide", {2560, 720}, 2.0f / 3.0f, {640, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, WindowPointsFlipToCanvasPixelsWithYUp) {
    const engine::CanvasScaler hd{{1280, 720}};
    // SDL's top-left corner is the canvas's top-left (y = 1080).
    expectNear(hd.toCanvas({0, 0}), {0, 1080});
    expectNear(hd.toCanvas({1280, 720}), {1920, 0});
    expectNear(hd.toCanvas({640, 180}), {960, 810});

    const engine::CanvasScaler square{{800, 800}};
    // The top bar is 175 px tall: its lower edge is the canvas top, above it lies off-canvas.
    EXPECT_NEAR(square.toCanvas({0, 175}).y, 1080.0f, 1e-3f);
    EXPECT_NEAR(square.toCanvas({0, 625}).y, 0.0f, 1e-3f);
    EXPECT_GT(square.toCanvas({400, 10}).y, 1080.0f);
    EXPECT_NEAR(square.toCanvas({400, 400}).x, 960.0f, 1e-3f);
}

TEST(CanvasScaler, CanvasRectsLandInGlWindowPixels) {
    const engine::CanvasScaler square{{800, 800}};
    // A 1920-wide canvas becomes 800 px: every canvas pixel is 5/12 of a window pixel.
    const engine::Rect r = square.toWindowGl({960, 540, 240, 120});
    EXPECT_NEAR(r.x, 400.0f, 1e-3f);
    EXPECT_NEAR(r.y, 175.0f + 225.0f, 1e-3f);
    EXPECT_NEAR(r.width, 100.0f, 1e-3f);
    EXPECT_NEAR(r.height, 50.0f, 1e-3f);
}

TEST(CanvasScaler, MouseMovementTurnsYUpAndScales) {
    const engine::CanvasScaler hd{{1280, 720}};
    expectNear(hd.deltaToCanvas({2, 4}), {3, -6});
}

TEST(CanvasScaler, AMinimisedWindowDoesNotDivideByZero) {
    const engine::CanvasScaler none{{0, 0}};
    const glm::vec2 p = none.toCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
