/*
 * Shows how much stamina the player has and how long until it is full, and lets them fill it with
 * potions or diamonds. Stamina and potion counts live in UserZindo and are not copied here, so
 * each refresh reads them again. Two event listeners drive the display: a profile change refreshes
 * the counts and buttons, and the stamina timer's tick refreshes the countdown. Both are added in
 * init and must be removed in onExit, as they capture the dialog. After presenting itself, init
 * may lay the daily share offer on top.
 */
#include "ui/StaminaDialog.h"

#include <cstdio>

#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/MobClickCpp.h"
#include "ui/DiamondHintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/ShareStaminaDialog.h"

namespace {

// The two arrays run in parallel by slot, and slot 0 matches the layout nodes numbered 1, so a
// change of order must be made in both.
const PropType potions[3] = {PropType::Potion1, PropType::Potion2, PropType::Potion3};
const char* potionTexts[3] = {"1Energy", "5Energy", "30Energy"};
constexpr int pricePerPoint = 5;

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = Utils::find<engine::Label>(root, name)) label->setString(text);
}

}  // namespace

StaminaDialog* StaminaDialog::create(std::function<void()> onRefilled, std::function<void()> onClosed) {
    return engine::createAutoreleased<StaminaDialog>(std::move(onRefilled), std::move(onClosed));
}

// Twelve missing points cost 60 diamonds. Stamina above the maximum would give a negative price,
// so refill checks the missing points before it pays.
int StaminaDialog::getRefillPrice() { return (Global::MaxStamina - UserZindo::inst()->getStamina()) * pricePerPoint; }

int StaminaDialog::secondsUntilFull() {
    const int missing = Global::MaxStamina - UserZindo::inst()->getStamina();
    if (missing <= 0) return 0;
    // The point now recovering needs the daemon's remaining time, and each further point a full
    // period. With three missing and 100 seconds left, that is 100 plus two periods. The cast
    // drops fractions of a second.
    return static_cast<int>(StaminaDaemon::inst()->getTimeLeft()) + (missing - 1) * Global::StaminaPeriod;
}

bool StaminaDialog::init(std::function<void()> onRefilled, std::function<void()> onClosed) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "staminaPanel")) panel->setPositionY(win.height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "staminaTitle"))
        title->loadTexture(LanguageSetting::Translate("StaminaTitle"));
    setText(dialogRoot, "staminaText_0", LanguageSetting::Translate("EnergyUsePot"));
    if (auto* refillLabel = Utils::find<engine::Label>(dialogRoot, "buttonRefillLabel")) {
        refillLabel->setString(LanguageSetting::Translate("EnergyRefill"));
        if (english) refillLabel->setFontSize(40);
    }
    if (english) {
        if (engine::Node* countdown = Utils::find(dialogRoot, "staminaText")) countdown->setPositionX(302);
    }
    for (int slot = 0; slot < 3; ++slot) {
        const std::string n = std::to_string(slot + 1);
        if (auto* picture = Utils::find<engine::ImageView>(dialogRoot, "potion" + n))
            picture->loadTexture(Global::PropImageMap.at(potions[slot]));
        if (auto* background = Utils::find<engine::Widget>(dialogRoot, "potionBG" + n)) {
            // The potion's background takes the taps, and touch has to be switched on for its
            // click listener to fire.
            background->setTouchEnabled(true);
            background->addClickEventListener([this, slot](engine::Ref*) { drinkPotion(slot); });
        }
    }
    if (auto* refillButton = Utils::require<engine::Button>(dialogRoot, "buttonRefill"))
        refillButton->addClickEventListener([this](engine::Ref*) { refill(); });
    if (auto* continueButton = Utils::require<engine::Button>(dialogRoot, "buttonContinue")) {
        continueButton->setTitleText(LanguageSetting::Translate("EnergyContinue"));
        AnimationManager::applyWiggle(continueButton);
        // onRefilled is handed to close, so it runs after the exit animation has ended and the
        // dialog has been removed.
        continueButton->addClickEventListener([this, onRefilled = std::move(onRefilled)](engine::Ref*) {
            close(onRefilled);
        });
    }
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose")) {
        closeButton->addClickEventListener([this, onClosed = std::move(onClosed)](engine::Ref*) {
            // Here onClosed runs at once, before the exit animation. close ignores repeats only
            // for itself, so without this check a second tap would call onClosed again.
            if (isClosing()) return;
            SFX::sound(SFX::SFX_dialog_button_press);
            if (onClosed) onClosed();
            close();
        });
    }
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    changedListener = events->addCustomEventListener(Global::EVENT_USER_DATA_CHANGED,
                                                     [this](engine::EventCustom*) { refreshCounts(); });
    tickListener = events->addCustomEventListener(Global::EVENT_STAMINA_TIME_TICK,
                                                  [this](engine::EventCustom*) { refreshCountdown(); });
    refreshCounts();
    refreshCountdown();
    presentDialog();
    // The day's stamina share is offered over it while it can give its full bonus.
    if (ShareStaminaDialog::isOffered(UserZindo::inst()->getStamina(), UserZindo::inst()->getShareStaminaQuota()))
        if (auto* offer = ShareStaminaDialog::create()) addChild(offer, shareOfferZOrder);
    return true;
}

void StaminaDialog::onExit() {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // Looping over the addresses of the members lets the loop set each one to null, so another
    // exit finds nothing to remove.
    for (auto** listener : {&changedListener, &tickListener}) {
        if (*listener) events->removeEventListener(*listener);
        *listener = nullptr;
    }
    TransitionLayer::onExit();
}

void StaminaDialog::refreshCounts() {
    UserZindo* user = UserZindo::inst();
    for (int slot = 0; slot < 3; ++slot)
        setText(dialogRoot, "potionNum" + std::to_string(slot + 1), std::to_string(user->countItem(potions[slot])));
    setText(dialogRoot, "staminaNum", std::to_string(user->getStamina()) + "/" + std::to_string(Global::MaxStamina));
    setText(dialogRoot, "buttonRefillPrice", std::to_string(getRefillPrice()));
    // Continue and refill swap places: just one of them is visible, continue at full stamina and
    // refill below it.
    const bool full = user->getStamina() >= Global::MaxStamina;
    if (engine::Node* continueButton = Utils::find(dialogRoot, "buttonContinue")) continueButton->setVisible(full);
    if (engine::Node* refillButton = Utils::find(dialogRoot, "buttonRefill")) refillButton->setVisible(!full);
    refreshCountdown();
}

void StaminaDialog::refreshCountdown() {
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    const int seconds = secondsUntilFull();
    // Zero seconds alone does not mean full. With one point missing and 0.4 seconds left, the
    // truncated time is 0 while stamina is still short, so "00:00" is shown until the point
    // arrives.
    if (seconds <= 0 && UserZindo::inst()->getStamina() >= Global::MaxStamina) {
        setText(dialogRoot, "staminaText", LanguageSetting::Translate("EnergyIsFull"));
        return;
    }
    char time[16];
    // Minutes are not split into hours, so 5400 seconds reads "90:00". snprintf cuts off whatever
    // would not fit the buffer.
    std::snprintf(time, sizeof time, "%.2d:%.2d", seconds / 60, seconds % 60);
    const std::string phrase = LanguageSetting::Translate("Refill30");
    // Word order depends on the language: the English phrase goes before the time, the others
    // after it.
    setText(dialogRoot, "staminaText", english ? phrase + time : time + phrase);
}

void StaminaDialog::drinkPotion(int slot) {
    UserZindo* user = UserZindo::inst();
    const PropType potion = potions[slot];
    // Drinking at full stamina is refused, so a potion is not spent for nothing.
    if (user->countItem(potion) < 1 || user->getStamina() >= Global::MaxStamina) return;
    if (engine::Node* picture = Utils::find(dialogRoot, "potion" + std::to_string(slot + 1)))
        AnimationManager::makeFloatText(picture, LanguageSetting::Translate(potionTexts[slot]), {0, 40});
    // The numbers are not redrawn here; that is left to the profile change listener.
    user->useItem(potion, true);
}

void StaminaDialog::refill() {
    SFX::sound(SFX::SFX_dialog_button_press);
    UserZindo* user = UserZindo::inst();
    // Missing points and price are read before paying, because afterwards both would come out as
    // 0, and the floating text and the purchase report still need them.
    const int missing = Global::MaxStamina - user->getStamina();
    const int price = getRefillPrice();
    LoadingDialog* loading = LoadingDialog::startLoading("处理中...", 1);
    // The test on missing points comes first, so a zero or negative price does not reach the
    // payment.
    const bool paid = missing > 0 && user->fillStaminaWithDiamond(price, missing);
    // The indicator closes whether or not the payment went through, before either outcome is
    // shown.
    if (loading) loading->close();
    if (paid) {
        if (engine::Node* button = Utils::find(dialogRoot, "buttonRefill"))
            AnimationManager::makeFloatText(button, LanguageSetting::Translate("Energy+") + std::to_string(missing),
                                            {270, 60});
        // The purchase is reported after payment succeeds, with the points gained and the diamonds
        // paid.
        MobClickCpp::buy("refill_stamina", missing, price);
        refreshCounts();
        return;
    }
    // The notice opens as a child above this dialog, which stays up so the player can try again.
    if (auto* notice = DiamondHintDialog::create({})) addChild(notice, 100);
}
