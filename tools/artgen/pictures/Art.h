#pragma once
// What the generator makes: stand-alone pictures, frames packed into atlases,
// and armatures (named animations of frame sequences with frame events).
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// Draws into a width x height canvas whose origin is its top-left corner.
using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

struct Picture {
    std::string name;   // the name the game asks for, e.g. "yellow.webp" or "vic/guang.webp"
    std::string sheet;  // atlas it is packed into ("stars" -> ui/stars.plist); empty for a file of its own
    int width;
    int height;
    DrawFn draw;
    bool lossless = true;  // large painted backgrounds are stored lossy
};

struct FrameEvent {
    int frame;  // fired when this frame starts showing
    std::string name;
};

// Draws frame `index` (0-based) of an animation centred on the canvas.
using FrameFn = std::function<void(cairo_t* cr, int index)>;

struct Animation {
    std::string name;
    int frames;
    double frameSeconds;
    FrameFn draw;
    std::vector<FrameEvent> events;
};

struct ArmatureArt {
    std::string name;   // folder under armatures/
    std::string atlas;  // shared atlas folder ("stars_scale1"); empty: its own texture in its folder
    int frameWidth;
    int frameHeight;
    std::vector<Animation> animations;
};

// A small text file the generator writes beside the pictures (particle descriptions).
struct TextAsset {
    std::string path;  // under ui/
    std::string text;
};

// The one catalogue of everything drawn; every name the game asks for is in here.
std::vector<Picture> allPictures();
std::vector<ArmatureArt> allArmatures();
std::vector<TextAsset> allParticleFiles();

// Groups of the catalogue, one per source file.
void addCellPictures(std::vector<Picture>& out);
void addBoardPictures(std::vector<Picture>& out);
void addBackdropPictures(std::vector<Picture>& out);
void addEffectPictures(std::vector<Picture>& out);
void addTextPictures(std::vector<Picture>& out);
void addUiPictures(std::vector<Picture>& out);
void addAchievementPictures(std::vector<Picture>& out);
void addAchievementDialogPictures(std::vector<Picture>& out);
void addMapPictures(std::vector<Picture>& out);
void addParticlePictures(std::vector<Picture>& out);
void addDialogPictures(std::vector<Picture>& out);
void addSettingsPictures(std::vector<Picture>& out);
void addEconomyPictures(std::vector<Picture>& out);
void addControlsPictures(std::vector<Picture>& out);
void addCellArmatures(std::vector<ArmatureArt>& out);
void addCharacterArmatures(std::vector<ArmatureArt>& out);
void addMapArmatures(std::vector<ArmatureArt>& out);

// The program's icon for desktop launchers, square, `size` pixels wide, and the usual sizes of the
// hicolor theme. writeAppIcons writes DIR/hicolor/NxN/apps/ID.png for each; the error names the file.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
void appIcon(cairo_t* cr, int size);
std::string writeAppIcons(const std::string& dir, const std::string& appId);

// Helper for pictures drawn in the 100 x 100 cell box: scales and centres it.
void inCellBox(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& draw, double fill = 1.0);

}  // namespace artgen
