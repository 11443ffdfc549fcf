/*
 * Checks that ReplaceFont walks a whole node tree and changes the font of button titles and
 * TrueType labels, leaving bitmap fonts and font sizes as they were.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui/LanguageSetting.h"

namespace {

TEST(ReplaceFont, SwitchesButtonTitlesAndTrueTypeLabelsAllTheWayDown) {
    engine::Node* root = engine::Node::create();
    // Keeps the tree alive independently of the autorelease pool until the release below.
    root->retain();
    engine::Button* button = engine::Button::create();
    button->setTitleFontName("HYRunYuanJ.ttf");
    engine::Label* text = engine::Label::createWithTTF("Score", "HYRunYuanJ.ttf", 40);
    engine::Label* digits = engine::Label::createWithBMFont("level.fnt", "012");
    engine::Node* panel = engine::Node::create();
    engine::Label* deep = engine::Label::createWithTTF("Moves:", "HYRunYuanJ.ttf", 30);
    root->addChild(button);
    root->addChild(panel);
    panel->addChild(text);
    panel->addChild(digits);
    // A label inside a button shows that the walk goes on below a button too.
    button->addChild(deep);

    ReplaceFont(root);

    EXPECT_EQ(button->getTitleFontName(), "FRADMCN.ttf");
    EXPECT_EQ(text->getFontName(), "FRADMCN.ttf");
    EXPECT_EQ(deep->getFontName(), "FRADMCN.ttf");
    EXPECT_TRUE(digits->isBitmapFont());
    EXPECT_EQ(digits->getFontName(), "level.fnt");
    EXPECT_FLOAT_EQ(text->getFontSize(), 40);
    root->release();
    engine::AutoreleasePool::drain();
}

TEST(ReplaceFont, ANullNodeIsLeftAlone) {
    // There is nothing to compare: returning without a crash is the pass.
    ReplaceFont(nullptr);
}

}  // namespace
