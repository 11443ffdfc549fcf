#pragma once
// The list of achievements, nine to a page: a cage over those still to reach,
// a light on the one the map showcases. Tapping a slot opens its description;
// tapping a reached one also makes it the showcase.
#include <string>

#include "ui/TransitionLayer.h"

class AchievementDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "AchievementLayer.csb";
    static constexpr int slotsPerPage = 9;
    static constexpr int descriptionZOrder = 100;

    // nullptr when the layout cannot be loaded (the loader reports why).
    static AchievementDialog* create();
    bool init() override;

    // The light behind a showcased achievement: it turns slowly and breathes.
    // Restarts on a node that already runs it.
    static void applyHighlight(engine::Node* light);

    static int pageCount();
    // The page holding the showcased achievement; the first page when there is none.
    static int firstPageFor(int showcaseIndex);

    int getPage() const { return page; }
    // Shows that page; a page outside 0..pageCount()-1 changes nothing.
    void showPage(int newPage);
    // Taps on "buttonPageDown" and "buttonPageUp".
    void pageDown() { showPage(page + 1); }
    void pageUp() { showPage(page - 1); }
    // A tap on the button of slot 0..8 of the page shown.
    void selectSlot(int slot);

private:
    void refreshSlot(int slot);

    int page = -1;  // none shown before init
};
