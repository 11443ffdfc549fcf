#pragma once
// A small scene drawn into memory for the SDL tests, no display involved: an
// offscreen canvas, the director sized to it, the frame renderer with the
// game's fonts, and a running scene over a background of one colour.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/OffscreenCanvas.h"

class OffscreenStage : public ::testing::Test {
protected:
    // A canvas of width x height pixels; a second call starts a fresh stage.
    void open(int width, int height, engine::Color4B background) {
        engine::Director::resetInstance();
        auto c = engine::sdl::OffscreenCanvas::create(width, height);
        ASSERT_TRUE(c) << c.error();
        canvas = std::move(*c);
        viewport = engine::sdl::computeViewport(canvas->pixelSize());
        engine::Director::getInstance()->setFrameSize(viewport.pixels.size);
        auto fonts = engine::sdl::loadFontMap();
        ASSERT_TRUE(fonts) << fonts.error();
        renderer = std::make_unique<engine::sdl::FrameRenderer>(std::move(*fonts));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        scene->addChild(engine::LayerColor::create(background, size.width, size.height), -10);
    }
    void TearDown() override {
        renderer.reset();
        engine::Director::resetInstance();
    }

    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas;
    engine::sdl::Viewport viewport;
    std::unique_ptr<engine::sdl::FrameRenderer> renderer;
    engine::Scene* scene = nullptr;
};
