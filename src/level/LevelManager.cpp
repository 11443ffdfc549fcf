/*
 * Holds the description of one level and starts its loading. loadLevel turns a number into a path,
 * loadLevelFile fetches the text, and loadLevelText hands it to LevelFileReader, which as a friend
 * can fill the private members directly. Level 0 skips that chain and fills the board in place.
 * The getters then hand out the members as they are, and a failure travels up to the caller in the
 * Status.
 */
#include "level/LevelManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "level/LevelFileReader.h"

const std::string LevelManager::localLevelPath = "levels/";

// Ten codes give StarType::Normal, so the cell type alone does not tell which of them the file
// used.
const std::map<std::string, StarType> LevelManager::starTypeMap = {
    {"x", StarType::None},
    {"n", StarType::Empty},
    {"*", StarType::Normal},
    {"0", StarType::Normal},
    {"1", StarType::Normal},
    {"2", StarType::Normal},
    {"3", StarType::Normal},
    {"4", StarType::Normal},
    {"5", StarType::Normal},
    {"?", StarType::Normal},
    {"g", StarType::Normal},
    {"cl", StarType::Normal},
    {"t", StarType::Grass},
    {"w", StarType::Eagle},
    {"f", StarType::Egg},
    {"r", StarType::Rabbit},
    {"i", StarType::Cage},
    {"c", StarType::SnowBlock},
    {"7", StarType::BridgeHorizontal},
    {"8", StarType::BridgeVertical},
    {"9", StarType::BridgeFourWay},
    {"h", StarType::Hatchery},
    {"fc", StarType::FeatherCrown},
    {"ib1", StarType::IceBird1},
    {"ib2", StarType::IceBird2},
    {"ib3", StarType::IceBird3},
    {"o", StarType::Owl},
    {"wb", StarType::WoodBird},
};

std::unique_ptr<LevelManager> LevelManager::create(LoadMode mode) {
    auto manager = std::make_unique<LevelManager>();
    manager->setLoadMode(mode);
    return manager;
}

LevelManager::LevelManager()
    : m_hasSpawner(BoardWidth, false),
      m_hasGlue(BoardWidth, BoardHeight),
      m_hasCloud(BoardWidth, BoardHeight),
      m_matrix(BoardWidth, BoardHeight, StarType::None),
      m_matrixParams(BoardWidth, BoardHeight),
      m_starCriteria(3, 0),
      m_dropRates(ColorIndex::PlainCount, 0),
      m_isColorGeneratable(ColorIndex::PlainCount, false) {}

// Level 0 sets only the cell types and clears the warnings. Goals, drop rates and the other
// members keep their values, so the rest is blank only on a manager that has loaded nothing
// before.
engine::Status LevelManager::loadLevel(int level) {
    if (level == 0) {
        // The blank board some callers build before a real level is chosen.
        for (auto& type : m_matrix) type = StarType::Normal;
        m_loadWarnings.clear();
        return engine::success();
    }
    return loadLevelFile(localLevelPath + std::to_string(level) + ".json");
}

engine::Status LevelManager::loadLevelText(const std::string& text, const std::string& fileName) {
    return LevelFileReader::read(text, fileName, *this);
}

engine::Status LevelManager::loadLevelFile(const std::string& nameOrPath) {
    auto& files = engine::FileUtils::getInstance();
    auto text = files.getStringFromFile(nameOrPath);
    // The reader has not run yet, so the description and the warnings of an earlier load are still
    // in place.
    if (!text) return engine::fail(text.error());
    std::string fullPath = files.fullPathForFilename(nameOrPath);
    // Messages show the resolved path, or the name as given when that path is empty.
    auto status = loadLevelText(*text, fullPath.empty() ? nameOrPath : fullPath);
    if (status)
        for (const auto& warning : m_loadWarnings)
            engine::logMessage(engine::LogLevel::Warning, "warning: %s\n", warning.c_str());
    return status;
}

LoadMode LevelManager::getLoadMode() const { return m_loadMode; }
void LevelManager::setLoadMode(LoadMode mode) { m_loadMode = mode; }
LevelType LevelManager::getlevelType() const { return m_levelType; }
// This and the getters below return copies, so a caller that looks at many cells should keep one
// result instead of asking again for each.
std::vector<bool> LevelManager::getHasSpawner() const { return m_hasSpawner; }
Grid2D<int> LevelManager::getHasGlue() const { return m_hasGlue; }
Grid2D<int> LevelManager::getHasCloud() const { return m_hasCloud; }
Grid2D<StarType> LevelManager::getMatrix() const { return m_matrix; }
Grid2D<std::vector<int>> LevelManager::getMatrixParams() const { return m_matrixParams; }
std::vector<int> LevelManager::getStarCriteria() const { return m_starCriteria; }
std::map<GoalType, int> LevelManager::getGoals() const { return m_goals; }
std::map<ConditionType, int> LevelManager::getConditions() const { return m_conditions; }
std::map<ConstraintType, int> LevelManager::getConstraints() const { return m_constraints; }
std::vector<std::map<RewardType, int>> LevelManager::getRewards() const { return m_rewards; }
std::vector<int> LevelManager::getDroprates() const { return m_dropRates; }
std::vector<bool> LevelManager::getIsColorGeneratable() const { return m_isColorGeneratable; }
