#pragma once
// Choosing the language. A change rebuilds the start scene, so every screen
// is built again in the new language.
#include <string>

#include "ui/TransitionLayer.h"

class LanguageSettingDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "LanguageSettingLayer.csb";
    static inline const std::string englishTitle = "LanguageSettingLayer/Language.webp";
    // The Chinese button names its language in Chinese, so it keeps a font that has the glyphs.
    static inline const std::string chineseFont = "HYRunYuanJ.ttf";

    static LanguageSettingDialog* create();
    bool init() override;

    void chooseLanguage(int language);
};
