#pragma once
// The description of one level, read from "levels/<n>.json" (format in
// docs/level-format.md). A manager is created, loaded once, then only read.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Grid2D.h"
#include "engine/Result.h"

class LevelManager {
public:
    static const std::string localLevelPath;  // "levels/"
    // Level code (first token of a "Matrix" string) to cell type: the 28 codes.
    static const std::map<std::string, StarType> starTypeMap;

    static std::unique_ptr<LevelManager> create(LoadMode mode);

    LevelManager();
    virtual ~LevelManager() = default;

    // Level 0 is a board of 81 Normal cells and reads no file. A failed load
    // names the file and the fault and leaves the description as it was.
    engine::Status loadLevel(int level);
    // The same for a file given by name or path (the simulator's --level-file).
    engine::Status loadLevelFile(const std::string& nameOrPath);
    // The same for text already read; `fileName` goes into the messages. Does
    // not log the warnings: the caller decides where they go.
    engine::Status loadLevelText(const std::string& text, const std::string& fileName);
    // Members the last load ignored, each "file: what".
    const std::vector<std::string>& getLoadWarnings() const { return m_loadWarnings; }

    virtual LoadMode getLoadMode() const;
    virtual void setLoadMode(LoadMode mode);
    virtual LevelType getlevelType() const;
    virtual std::vector<bool> getHasSpawner() const;
    virtual Grid2D<int> getHasGlue() const;
    virtual Grid2D<int> getHasCloud() const;
    virtual Grid2D<StarType> getMatrix() const;
    virtual Grid2D<std::vector<int>> getMatrixParams() const;
    virtual std::vector<int> getStarCriteria() const;
    virtual std::map<GoalType, int> getGoals() const;
    virtual std::map<ConditionType, int> getConditions() const;
    virtual std::map<ConstraintType, int> getConstraints() const;
    virtual std::vector<std::map<RewardType, int>> getRewards() const;
    // Cumulative weights per colour: "rate" [3, 0, 2, 5, 0] gives [3, 3, 5, 10, 10].
    virtual std::vector<int> getDroprates() const;
    virtual std::vector<bool> getIsColorGeneratable() const;

private:
    LoadMode m_loadMode = LoadMode::Default;
    LevelType m_levelType = LevelType::Normal;
    std::vector<bool> m_hasSpawner;
    Grid2D<int> m_hasGlue;
    Grid2D<int> m_hasCloud;
    Grid2D<StarType> m_matrix;
    Grid2D<std::vector<int>> m_matrixParams;
    std::vector<int> m_starCriteria;
    std::map<GoalType, int> m_goals;
    std::map<ConditionType, int> m_conditions;
    std::map<ConstraintType, int> m_constraints;
    std::vector<std::map<RewardType, int>> m_rewards;
    std::vector<int> m_dropRates;
    std::vector<bool> m_isColorGeneratable;
    std::vector<std::string> m_loadWarnings;

    friend class LevelFileReader;
};
