/*
 * Drives buttons, pictures, atlases, texture loading, loading bars, labels, lists and render
 * textures, and checks what their callers can observe. Input goes through the Director's event
 * dispatcher as a BEGAN, sometimes a MOVED, and an ENDED, with the results checked straight after;
 * asynchronous loads are checked only after a stepped frame. The tests lean on process-wide state,
 * such as the frame and texture caches, the asset roots and the missing-asset report. Exact report
 * counts and empty-list checks therefore hold only if each test starts with that state reset.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "EngineTestFixture.h"
#include "engine/AssetReport.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/RenderTexture.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

class WidgetTest : public EngineAssetTest {
protected:
    // The touch id is fixed at 0, so a BEGAN, MOVED and ENDED sent in turn belong to one gesture.
    // No frame is stepped before the results are checked, so listeners have to run inside
    // dispatchTouch.
    void touch(EventTouch::EventCode code, Vec2 at) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, at);
    }
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedInsideWhileEnabledAndVisible) {
    struct Case {
        const char* name;
        bool enabled, visible;
        Vec2 releaseAt;
        std::string expected;
    };
    // The letters record callbacks in order: B began, E ended, x cancelled, C clicked. "BEC"
    // therefore also requires the click to follow the ENDED event. A release at (500, 500) is
    // outside the 120 x 48 button and must give a cancel with no click; a disabled or hidden
    // button must call no listener at all.
    const Case cases[] = {
        {"inside", true, true, {10, 10}, "BEC"},
        {"draggedOut", true, true, {500, 500}, "Bx"},
        {"disabled", false, true, {10, 10}, ""},
        {"hidden", true, false, {10, 10}, ""},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp before the body, so the first case runs it a second time.
        SetUp();
        Button* button = Button::create("button.png");
        button->setPosition(0, 0);  // centred: spans (-60,-24) to (60,24)
        scene->addChild(button);
        button->setEnabled(c.enabled);
        button->setVisible(c.visible);
        std::string log;
        button->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
            // An event type other than these three appends nothing, so it cannot disturb the
            // expected text.
            log += t == Widget::TouchEventType::BEGAN      ? "B"
                   : t == Widget::TouchEventType::ENDED    ? "E"
                   : t == Widget::TouchEventType::CANCELED ? "x"
                                                           : "";
        });
        button->addClickEventListener([&](Ref*) { log += "C"; });
        touch(EventTouch::EventCode::BEGAN, {0, 0});
        touch(EventTouch::EventCode::ENDED, c.releaseAt);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(button->getContentSize(), Size(120, 48));
    }
}

TEST_F(WidgetTest, TopButtonSwallowsUnlessToldNot) {
    Button* low = Button::create("button.png");
    Button* high = Button::create("button.png");
    // Both buttons sit at the same spot and differ only in z-order, so the touch at (0, 0) hits
    // both and the higher one is asked first.
    scene->addChild(low, 0);
    scene->addChild(high, 1);
    int lowClicks = 0, highClicks = 0;
    low->addClickEventListener([&](Ref*) { ++lowClicks; });
    high->addClickEventListener([&](Ref*) { ++highClicks; });
    touch(EventTouch::EventCode::BEGAN, {0, 0});
    touch(EventTouch::EventCode::ENDED, {0, 0});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // With swallowing off the same touch carries on to the button below. The counters are not
    // reset: the top one goes from 1 to 2, the lower one from 0 to 1.
    high->setSwallowTouches(false);
    touch(EventTouch::EventCode::BEGAN, {0, 0});
    touch(EventTouch::EventCode::ENDED, {0, 0});
    EXPECT_EQ(highClicks, 2);
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(WidgetTest, ButtonRemovingItselfInItsClickIsSafe) {
    Button* button = Button::create("button.png");
    scene->addChild(button);
    // The scene drops the button while the button's own touch handling is still on the call stack,
    // so the button has to outlive this callback. The step that follows gives work left over for
    // the next frame a chance to run without it.
    button->addClickEventListener([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    touch(EventTouch::EventCode::BEGAN, {0, 0});
    touch(EventTouch::EventCode::ENDED, {0, 0});
    step(0.016f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, PicturesSizeSpritesAndImages) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist").ok());
    struct Case {
        const char* name;
        Size size;
    };
    // One name is requested as a sprite, as an atlas frame and as an image view, and all three
    // must agree on the size. The sheet has to be loaded first, or the frame lookup would have
    // nothing to find.
    for (const Case& c :
         {Case{"bird_blue.webp", {30, 28}}, Case{"panel.webp", {300, 200}}, Case{"button.png", {120, 48}}}) {
        EXPECT_EQ(Sprite::create(c.name)->getContentSize(), c.size) << c.name;
        EXPECT_EQ(Sprite::createWithSpriteFrameName(c.name)->getContentSize(), c.size) << c.name;
        EXPECT_EQ(ImageView::create(c.name)->getContentSize(), c.size) << c.name;
    }
    EXPECT_TRUE(AssetReport::missingList().empty());
}

// Nodes made from a picture already loaded take it from the texture cache with
// no look at the disk; a lookup for drawing still confirms the file.
TEST_F(WidgetTest, NodesOfALoadedPictureAskNoFile) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("pindora-loaded-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(PINDORA_FIXTURE_DIR) + "/engine/ui/button.png", dir / "copied.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> roots = FileUtils::getInstance().getAssetRoots();
    // The existing roots are kept behind the temporary one, so other assets can still be found.
    roots.insert(roots.begin(), dir.string());
    FileUtils::getInstance().setAssetRoots(roots);
    // This first load fills the texture cache and so must come before the directory is deleted.
    ASSERT_TRUE(Sprite::create("copied.png")->hasPicture());
    // From here the file is gone, so a size of 120 x 48 can come only from the cached texture.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(Sprite::create("copied.png")->getContentSize(), Size(120, 48));
    EXPECT_EQ(ImageView::create("copied.png")->getContentSize(), Size(120, 48));
    RefPtr<SpriteFrame> frame;
    RefPtr<Texture2D> texture;
    // The drawing lookup fails although the texture is still cached, because it confirms the file.
    // The next check shows that this failure adds nothing to the missing list.
    EXPECT_FALSE(Sprite::resolvePicture("copied.png", true, frame, texture));
    EXPECT_TRUE(AssetReport::missingList().empty());
}

TEST_F(WidgetTest, MissingPicturesAreReportedByNameAndShowNothing) {
    Sprite* sprite = Sprite::create("nowhere.webp");
    EXPECT_FALSE(sprite->hasPicture());
    Sprite::create("notapicture.webp");
    // Two sprites leave three entries. The count is a fatal assertion because the next lines index
    // the list and would read past its end if it were short.
    ASSERT_EQ(AssetReport::missingList().size(), 3u);
    EXPECT_NE(AssetReport::missingList()[0].find("nowhere.webp"), std::string::npos);
    EXPECT_NE(AssetReport::missingList()[1].find("not a PNG or WebP"), std::string::npos);
}

TEST_F(WidgetTest, AtlasErrorsNameFileAndLineAndAddNothing) {
    Status status = SpriteFrameCache::getInstance()->addSpriteFramesWithFile("broken.plist");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("broken.plist:3: 'y' is not a whole number"), std::string::npos) << status.error();
    // A failed load must leave no frame behind, so this name has to be absent from the cache.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("ok.webp"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist").ok());

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"<atlas texture=\"t\">\n<frame name=\"a\" x=\"0\" y=\"0\" w=\"1\"/>\n</atlas>", "mem:2: <frame> has no 'h'"},
        {"<atlas>\n</atlas>", "mem:1: <atlas> has no 'texture'"},
        {"<atlas texture=\"t\">\n<frame name=\"a\"", "mem:2: unterminated element <frame>"},
        {"<atlas texture=\"t\"></atlsa>", "mem:1: </atlsa> closes <atlas>"},
        {"<sheet/>", "mem:1: expected <atlas> or <textureAtlas>"},
    };
    for (const Case& c : cases) {
        Status s = SpriteFrameCache::getInstance()->addSpriteFramesFromText(c.text, "mem", "");
        ASSERT_FALSE(s.ok()) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(s.error().rfind(c.error, 0), 0u) << s.error();
    }
}

TEST_F(WidgetTest, AsyncTextureCompletesOnALaterStep) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> done;
    cache->addImageAsync("panel.webp", [&](Texture2D* t) { done.push_back(t ? "panel" : "panel-failed"); });
    cache->addImageAsync("missing.webp", [&](Texture2D* t) { done.push_back(t ? "missing" : "missing-failed"); });
    // Neither callback may run inside addImageAsync, not even the one for a missing file. Both
    // arrive in the next step, in the order of the requests, and a failed load passes a null
    // texture.
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(cache->contains("panel.webp"));
    step(0.016f);
    EXPECT_EQ(done, (std::vector<std::string>{"panel", "missing-failed"}));
    EXPECT_TRUE(cache->contains("panel.webp"));

    // Asked for during a frame: still completes in a later one.
    done.clear();
    // The first step runs this callback, which only places the request; the second step delivers
    // it. A request placed during a frame must not complete in that same frame.
    Director::getInstance()->getScheduler()->scheduleOnce(
        [&](float) { cache->addImageAsync("button.png", [&](Texture2D*) { done.push_back("button"); }); }, this, 0,
        "ask");
    step(0.016f);
    EXPECT_TRUE(done.empty());
    step(0.016f);
    EXPECT_EQ(done, (std::vector<std::string>{"button"}));

    cache->removeTextureForKey("panel.webp");
    EXPECT_FALSE(cache->contains("panel.webp"));
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(WidgetTest, LoadingBarPercentIsClamped) {
    LoadingBar* bar = LoadingBar::create("panel.webp");
    // Values are limited to 0..100 but not rounded: -3 becomes 0, 250 becomes 100, and 97.5 keeps
    // its fraction.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{50, 50}, {-3, 0}, {250, 100}, {97.5f, 97.5f}}) {
        bar->setPercent(in);
        EXPECT_EQ(bar->getPercent(), out) << in;
    }
}

TEST_F(WidgetTest, LabelsKeepTextStyleAndShadow) {
    Label* ttf = Label::createWithTTF("Score:", "HYRunYuanJ.ttf", 48);
    ttf->enableShadow(Color4B::BLACK, {1, -1});
    EXPECT_FALSE(ttf->isBitmapFont());
    EXPECT_TRUE(ttf->isShadowEnabled());
    EXPECT_EQ(ttf->getShadowOffset(), Size(1, -1));
    Label* bm = Label::createWithBMFont("combo.fnt", "+25");
    EXPECT_TRUE(bm->isBitmapFont());
    EXPECT_EQ(bm->getString(), "+25");
    // The height is saved before the text changes, so the two-line string is compared with the
    // same label at one line.
    float oneLine = ttf->getContentSize().height;
    ttf->setString("two\nlines");
    EXPECT_GT(ttf->getContentSize().height, oneLine);
}

TEST_F(WidgetTest, ListViewStacksItemsAndScrollsWithinThem) {
    ListView* list = ListView::create();
    list->setContentSize({200, 250});
    list->setItemsMargin(10);
    scene->addChild(list);
    for (int i = 0; i < 4; ++i) {
        Node* row = Node::create();
        row->setContentSize({200, 100});
        list->pushBackCustomItem(row);
    }
    // Rows stack from the top, with y pointing up. The first has its bottom at 250 - 100 = 150,
    // the second at 150 - 10 - 100 = 40.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 150));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 40));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    list->jumpToBottom();
    // Four rows of 100 with three margins of 10 make 430 of content; less the 250 in view, the
    // furthest scroll is 180.
    EXPECT_EQ(list->getScrollOffset(), 430 - 250);
    touch(EventTouch::EventCode::BEGAN, {50, 50});
    // The finger moves down 1050, far more than the 180 available, so the offset must stop at 0.
    touch(EventTouch::EventCode::MOVED, {50, -1000});
    touch(EventTouch::EventCode::ENDED, {50, -1000});
    EXPECT_EQ(list->getScrollOffset(), 0);
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 3u);
}

TEST_F(WidgetTest, ListItemsClickOnTapsButADragScrollsInstead) {
    ListView* list = ListView::create();
    list->setContentSize({200, 100});
    scene->addChild(list);
    std::vector<int> clicks;
    for (int i = 0; i < 3; ++i) {
        Button* row = Button::create("button.png");  // 120 x 48
        row->addClickEventListener([&clicks, i](Ref*) { clicks.push_back(i); });
        list->pushBackCustomItem(row);
    }
    // Rows span y 52..100, 4..52 and -44..4 (the last mostly outside the list).
    auto tap = [&](Vec2 from, Vec2 to) {
        touch(EventTouch::EventCode::BEGAN, from);
        touch(EventTouch::EventCode::MOVED, to);
        touch(EventTouch::EventCode::ENDED, to);
    };
    // Two units of sideways movement still count as a tap.
    tap({60, 80}, {62, 80});
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    tap({60, -20}, {60, -20});
    EXPECT_EQ(clicks, (std::vector<int>{0})) << "outside the list's box the row is hidden";
    // The drag starts on row 1 and moves up 40. The row scrolls along to y 44..92, so the finger
    // is released over the row it pressed, and still no click may follow.
    tap({60, 30}, {60, 70});
    EXPECT_EQ(clicks, (std::vector<int>{0})) << "a drag is not a click";
    EXPECT_EQ(list->getScrollOffset(), 40) << "the drag began on a row and still scrolled";
    // Content is 3 x 48 = 144 in a box of 100, so an offset of 40 is within the limit of 44. The
    // click list is cumulative, hence {0, 2}.
    tap({60, 20}, {60, 20});  // row 2 now spans y -4..44
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
}

TEST_F(WidgetTest, HeadlessCaptureSaysNothingWasCaptured) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    EXPECT_EQ(rt->getContentSize(), Size(64, 32));
    // Without a drawn picture the save has to return an error status that says so, not report
    // success or write an empty file.
    Status saved = rt->saveToFile("shot.png");
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("nothing was captured"), std::string::npos);
    EXPECT_FALSE(rt->saveToFile("../escape.png").ok());
}

}  // namespace
