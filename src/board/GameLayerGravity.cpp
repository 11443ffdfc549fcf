/*
 * Fills the holes of the board with cells from above and with new birds, and slides columns
 * together in board mode 1. refillStars builds tables of routes and costs and then goes through
 * the holes from the bottom row up, calling pullSingleStar until each is filled or nothing more
 * can reach it. Every move changes the grid at once, while a MovePlan turns the same path into one
 * action for the sprite. Sounds and cell rules follow on a timer when the cell lands, and
 * effects.movingStars counts the moves still on their way. Glue holds a cell by clearing its
 * droppable flag until unglueStars gives it back.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "board/GameLayer.h"
#include "board/GameLayerGravityFall.h"
#include "core/Random.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

// Row 0 is the bottom of the board, so rows count upwards and falling lowers the row.
constexpr int topRow = BoardHeight - 1;
// Speeds as shares of the window height per second.
constexpr float fastSpeed = 1200.0f / 1280;
// A tenth of the fast speed, so a crawled stretch takes ten times as long.
constexpr float slowSpeed = 120.0f / 1280;
// Share of a segment crawled while a cell pulls itself off an empty glue cell.
constexpr float glueSlowShare = 0.35f;
constexpr float spawnStagger = 0.17f;

bool isIceBird(StarType type) {
    return type == StarType::IceBird1 || type == StarType::IceBird2 || type == StarType::IceBird3;
}

// The snow an ice bird leaves has one hit point per ice-bird level.
int snowHitPoints(StarType iceBird) {
    switch (iceBird) {
        case StarType::IceBird1: return 1;
        case StarType::IceBird2: return 2;
        default: return 3;
    }
}

// The kinds that fall when nothing holds them (the cell model's droppable column).
bool fallsByKind(StarType type) {
    // unglueStars relies on this list to restore the flag that glue cleared, so a kind missing
    // here would stay fixed after being held.
    switch (type) {
        case StarType::Normal:
        case StarType::Eagle:
        case StarType::Egg:
        case StarType::Rabbit:
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay:
        case StarType::IceBird1:
        case StarType::IceBird2:
        case StarType::IceBird3:
        case StarType::WoodBird:
            return true;
        default:
            return false;
    }
}

// The steps of one move. Straight runs at full speed in one direction
// become one step, since most falls are many such segments in a line.
class MovePlan {
public:
    MovePlan(float fastSpeed, float slowSpeed) : m_fast(fastSpeed), m_slow(slowSpeed) {}

    void wait(float seconds) {
        // The methods that add a step of their own first close the open run, so steps stay in the
        // order they were asked for.
        flush();
        m_fall->wait(seconds);
        duration += seconds;
    }
    void show() {
        flush();
        m_fall->show();
    }
    // From `from` to `to`, the first `slowShare` of the way slowly.
    void move(const engine::Vec2& from, const engine::Vec2& to, float slowShare) {
        const float length = from.distance(to);
        if (slowShare > 0) {
            // With the two speeds at 1200 and 120 and a way of 100, a share of 0.35 crawls 35 in
            // about 0.29 seconds and covers the other 65 in about 0.05.
            const float t = length * slowShare / m_slow;
            flush();
            m_fall->moveTo(t, from + (to - from) * slowShare);
            duration += t;
        }
        // A share of 1 has covered the whole way already; going on would add an empty step.
        if (slowShare >= 1) return;
        const float t = length * (1 - slowShare) / m_fast;
        // The length above is the one getNormalized() would compute again.
        const engine::Vec2 delta = to - from;
        // A move of no length gets a zero direction, which avoids dividing by zero.
        const engine::Vec2 direction = length > 0 ? engine::Vec2{delta.x / length, delta.y / length} : engine::Vec2{};
        const engine::Vec2 turn = direction - m_direction;
        // Compares the squared difference of two unit directions with a small tolerance for
        // rounding. Two segments straight down differ by 0 and share a run; a diagonal one after
        // them starts a new run.
        if (!m_running || turn.dot(turn) > 1e-6f) {
            flush();
            m_running = true;
            m_direction = direction;
            m_runTime = 0;
        }
        // Extending a run only moves its end and adds time: three cells straight down become one
        // moveTo with the time of all three.
        m_runEnd = to;
        m_runTime += t;
        duration += t;
    }
    void reveal(StarSprite* snow) {
        flush();
        m_fall->reveal(snow);
    }
    void rustle(StarSprite* grass) {
        flush();
        m_fall->rustle(grass);
    }
    void bounce(const StarSprite* cell, BounceMode mode) {
        flush();
        // The bounce is left out of duration, which therefore marks the landing and not the end of
        // the animation.
        for (const engine::Vec2& scale : AnimationManager::bounceScales(cell, mode))
            m_fall->scaleTo(AnimationManager::bounceStepDuration, scale);
    }
    FallAction* action() {
        // Without this the last run would be missing from the action. The plan keeps its own
        // reference, so the action should be handed to runAction while the plan still exists.
        flush();
        return m_fall.get();
    }

    float duration = 0;  // of the moves and waits so far

private:
    void flush() {
        // Does nothing when no run is open, so it may be called before any step.
        if (!m_running) return;
        m_fall->moveTo(m_runTime, m_runEnd);
        m_running = false;
    }

    float m_fast;
    float m_slow;
    engine::RefPtr<FallAction> m_fall = FallAction::make();
    bool m_running = false;
    engine::Vec2 m_direction;
    engine::Vec2 m_runEnd;
    float m_runTime = 0;
};

}  // namespace

bool GameLayer::hasStarAbove(int row, int col) const {
    for (int above = row + 1; above < BoardHeight; ++above) {
        // Only None counts as nothing here; a cell of type Empty already makes the answer true.
        if (grids.board(above, col)->getStarType() != StarType::None) return true;
    }
    return false;
}

// Tells whether everything below is passable, None or, if asked, an egg. From row 0 there is
// nothing below, so the answer is true.
bool GameLayer::fallsOutOfBoard(int row, int col, bool throughEggs) const {
    for (int below = row - 1; below >= 0; --below) {
        const StarSprite* cell = grids.board(below, col);
        const StarType type = cell->getStarType();
        if (cell->getIsPassable() || type == StarType::None || (throughEggs && type == StarType::Egg)) continue;
        return false;
    }
    return true;
}

void GameLayer::exchangeStars(StarSprite* a, StarSprite* b) {
    // All four coordinates are read before anything is written, because the setters change the
    // very values needed. Grid and cells must agree afterwards. Sprite positions are left to the
    // caller.
    const int aRow = a->getRow(), aCol = a->getCol();
    const int bRow = b->getRow(), bCol = b->getCol();
    grids.board(aRow, aCol) = b;
    grids.board(bRow, bCol) = a;
    a->setRow(bRow);
    a->setCol(bCol);
    b->setRow(aRow);
    b->setCol(aCol);
}

// Brings one cell or new bird down a route and returns whether anything changed. The hole that
// gets filled need not be the one asked for, so the caller looks at its hole again and repeats.
bool GameLayer::pullSingleStar(int row, int col, RouteGrid* pullMatrix, RouteGrid* shiftMatrix, Grid2D<int>* pullCost,
                               Grid2D<int>* shiftCost) {
    // A route starts at the hole and ends at the source: front is the hole, back is the source,
    // and a larger index is nearer to the source.
    const FallRoute* chosen = &(*pullMatrix)(row, col);
    if (chosen->empty()) return false;
    {
        const auto [sourceRow, sourceCol] = chosen->back();
        const FallRoute& preferred = (*shiftMatrix)(sourceRow, sourceCol);
        // The source would rather fall into another hole: that hole is filled instead.
        if ((*shiftCost)(sourceRow, sourceCol) < (*pullCost)(row, col) && !(preferred == *chosen)) {
            const auto [holeRow, holeCol] = preferred.front();
            chosen = &(*pullMatrix)(holeRow, holeCol);
            if (chosen->empty()) return false;
        }
    }
    const FallRoute route = *chosen;  // the tables change below
    const auto [sourceRow, sourceCol] = route.back();
    StarSprite* mover = grids.board(sourceRow, sourceCol);
    // An Empty cell in the spawner row of its column stands for a bird yet to be made. Any other
    // source must be free to fall.
    const bool newBird =
        mover->getStarType() == StarType::Empty && grids.spawnerRows[static_cast<std::size_t>(sourceCol)] == sourceRow;
    if (!newBird && !mover->getIsDroppable()) return false;
    float wait = 0;
    if (newBird) {
        // Made first, so a glue that catches it keeps it.
        mover->transformStar(StarType::Normal, levelManager->getDroprates(), {});
        // Counts the new birds of this column in the current refill, so they enter one after
        // another: the first waits 0.17 seconds, the second 0.34, the third 0.51.
        wait = static_cast<float>(++grids.refillColumnData[static_cast<std::size_t>(sourceCol)]) * spawnStagger;
    }
    const StarType moverType = mover->getStarType();

    struct Segment {
        int lower;  // index into the route
        float slowShare;
        StarSprite* snow;   // left by an ice bird in the lower cell
        StarSprite* grass;  // stirred when the mover arrives
    };
    std::array<Segment, BoardHeight> segments{};
    int segmentCount = 0;
    // Begins at the source. If the mover is never able to leave it, this also remains the landing
    // place.
    int end = route.size() - 1;  // the lowest position reached
    // Walks down from the source, one segment per step: a route of four positions has at most
    // three segments. Glue can end it early.
    for (int k = route.size() - 2; k >= 0; --k) {
        const auto [upperRow, upperCol] = route[k + 1];
        const auto [lowerRow, lowerCol] = route[k];
        float slowShare = 0;
        if (drawing.glueSprites(upperRow, upperCol)) {
            // The way is blocked by a cell still held there, so the mover stays at the last
            // position it reached.
            if (grids.gluedStars(upperRow, upperCol)) break;  // the glue there still holds its cell
            slowShare = glueSlowShare;
        }
        StarSprite* lower = grids.board(lowerRow, lowerCol);
        const bool lowerEmpty = lower->getStarType() == StarType::Empty;
        Segment segment{k, slowShare, nullptr, nullptr};
        // An ice bird turns each empty cell it enters into snow. The snow is in the grid now but
        // stays hidden until the bird has passed on screen.
        if (lowerEmpty && isIceBird(moverType)) {
            lower->transformStar(StarType::SnowBlock, levelManager->getDroprates(), {snowHitPoints(moverType)});
            lower->setVisible(false);
            segment.snow = lower;
        }
        if (lower->getStarType() == StarType::Grass) segment.grass = lower;
        // Glue catches a cell only where it could come to rest.
        const bool caught = lowerEmpty && drawing.glueSprites(lowerRow, lowerCol);
        // The catching segment is crawled over its whole length, in place of the share set for
        // leaving glue.
        if (caught) segment.slowShare = 1;
        segments[static_cast<std::size_t>(segmentCount++)] = segment;
        end = k;
        if (caught) {
            // Recorded and made undroppable right away, so later pulls of the same refill go
            // around it; unglueStars undoes both.
            grids.gluedStars(lowerRow, lowerCol) = mover;
            mover->setIsDroppable(false);
            SFX::sound(SFX::SFX_glue_effect, true);
            break;
        }
    }
    // Nothing moved, and returning false ends the caller's loop. A new bird still goes on, because
    // a hole that is itself the spawn cell has a route of one position and no segments.
    if (segmentCount == 0 && !newBird) return false;

    const auto [targetRow, targetCol] = route[end];
    const engine::Vec2 start = positionOfItem(sourceRow, sourceCol);
    const float height = scene.winSize.height;
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    MovePlan plan(height * fastSpeed, height * slowSpeed);
    if (newBird) {
        // The new bird drops in from just above its spawn cell once its turn in the column comes.
        const engine::Vec2 entry = start + engine::Vec2{0, w};
        mover->setPosition(entry);
        mover->setVisible(false);
        plan.wait(wait);
        plan.show();
        plan.move(entry, start, 0);
    } else {
        mover->setPosition(start);
    }
    // What lay at the landing place, an empty cell or fresh snow, changes places with the mover
    // and ends up at the source.
    StarSprite* landed = grids.board(targetRow, targetCol);
    if (segmentCount > 0) {
        // The grid takes the result before any animation, so the next pulls already work with the
        // new board.
        exchangeStars(mover, landed);
        landed->setPosition(start);
        // A droppable overlay travels with its cell. The two overlays swap grid places, rows,
        // columns and positions just as the cells did.
        if (grids.overlay(sourceRow, sourceCol)->getIsDroppable()) {
            StarSprite* cover = grids.overlay(sourceRow, sourceCol);
            StarSprite* under = grids.overlay(targetRow, targetCol);
            grids.overlay(sourceRow, sourceCol) = under;
            grids.overlay(targetRow, targetCol) = cover;
            cover->setRow(targetRow);
            cover->setCol(targetCol);
            under->setRow(sourceRow);
            under->setCol(sourceCol);
            under->setPosition(start);
            cover->setPosition(positionOfItem(targetRow, targetCol));
        }
        // Snow left where the ice bird started is there at once; the rest shows once the bird has passed.
        if (landed->getStarType() == StarType::SnowBlock && isIceBird(moverType)) landed->setVisible(true);
    }
    for (int i = 0; i < segmentCount; ++i) {
        const Segment& segment = segments[static_cast<std::size_t>(i)];
        const auto [upperRow, upperCol] = route[segment.lower + 1];
        const auto [lowerRow, lowerCol] = route[segment.lower];
        plan.move(positionOfItem(upperRow, upperCol), positionOfItem(lowerRow, lowerCol), segment.slowShare);
        if (i > 0) {
            // Snow of the segment before appears once the bird has finished the next one and so
            // has left that cell. The snow moved to the source is left out, being visible already.
            if (StarSprite* passed = segments[static_cast<std::size_t>(i - 1)].snow; passed && passed != landed) {
                plan.reveal(passed);
            }
        }
        if (StarSprite* grass = segment.grass) plan.rustle(grass);
    }
    // Read before the bounce is added, so it holds the time of landing.
    const float duration = plan.duration;
    plan.bounce(mover, BounceMode::Down);
    mover->runAction(plan.action());

    // Judged on the board as it stands now. The behavior begins here, while its actions wait for
    // the landing below.
    const bool eggFallsOut = moverType == StarType::Egg && fallsOutOfBoard(targetRow, targetCol, true);
    if (eggFallsOut) behaviorManager->applySingleStarBehaviorOnStepBegan(mover, turn.stepCount);
    // Paired with the decrement in the timer, which runs at landing and not after the bounce.
    ++effects.movingStars;
    // The rules follow the move on the layer's own clock, so nothing done to the cell can hold them up.
    runAfter(duration, [this, mover, moverType, eggFallsOut] {
        --effects.movingStars;
        SFX::sound(moverType == StarType::Egg ? SFX::SFX_egg_land : SFX::SFX_bird_drop, true);
        // Asks for the type again instead of using moverType, because the cell may have changed
        // during the fall.
        if (isIceBird(mover->getStarType())) runIcebirdBehaviorAction(mover);
        if (eggFallsOut) runBehaviorActionsOnStepBegan({indexOf(mover)});
    });

    // Only what this move changed is recomputed: the cells from the landing place up to the source.
    std::array<unsigned, BoardHeight> changed{};
    // One bit per column in each row's mask: a route through rows 7 and 6 of column 3 sets the
    // value 8 in both entries.
    for (int k = end; k < route.size(); ++k) changed[static_cast<std::size_t>(route[k].first)] |= 1u << route[k].second;
    refreshRoutes(pullMatrix, pullCost, shiftMatrix, shiftCost, changed);
    return true;
}

void GameLayer::refillStars() {
    RouteGrid& pullMatrix = refill.pullMatrix;
    RouteGrid& shiftMatrix = refill.shiftMatrix;
    Grid2D<int>& pullCost = refill.pullCost;
    Grid2D<int>& shiftCost = refill.shiftCost;
    // Both tables are computed in full once. After that each pull refreshes only the part it
    // changed.
    updatePullMatrix(&pullMatrix, &pullCost, topRow, 0);
    updateShiftMatrix(&shiftMatrix, &shiftCost, topRow, 0);

    // Each row gets its own random order of columns, so that holes in one row competing for the
    // same cells are not always served from the left.
    for (auto& order : refill.columnOrders) {
        order.resize(BoardWidth);
        std::iota(order.begin(), order.end(), 0);
        Utils::shuffle(order);
    }
    // Restarts the count of new birds, and with it their waiting times, for each column.
    grids.refillColumnData.assign(BoardWidth, 0);

    // From the bottom up, so that cells settle as low as they can before the holes above them are
    // filled.
    for (int row = 0; row < BoardHeight; ++row) {
        for (int col : refill.columnOrders[static_cast<std::size_t>(row)]) {
            // Repeats because a pull may have filled a different hole. It stops when this cell is
            // no longer empty or nothing can be moved.
            while (grids.board(row, col)->getStarType() == StarType::Empty &&
                   pullSingleStar(row, col, &pullMatrix, &shiftMatrix, &pullCost, &shiftCost)) {
            }
        }
    }
    turn.refillPending = false;
}

void GameLayer::unglueStars() {
    for (int index = 0; index < BoardCellCount; ++index) {
        StarSprite* held = grids.gluedStars[index];
        // Works only where there is glue and a held cell. The glue itself stays and can catch
        // again.
        if (!drawing.glueSprites[index] || !held) continue;
        // Restored by kind and not simply set to true, so a cell that became something fixed while
        // held does not start to fall.
        held->setIsDroppable(fallsByKind(held->getStarType()));
        grids.gluedStars[index] = nullptr;
    }
}

bool GameLayer::fillVacantCols() {
    if (grids.boardMode != 1) return false;
    const float speed = scene.winSize.height * fastSpeed;
    // Going left to right lets a column emptied by one slide be filled from further right in the
    // same call.
    for (int col = 0; col < BoardWidth; ++col) {
        const bool vacant = [&] {
            for (int row = 0; row < BoardHeight; ++row) {
                const StarType type = grids.board(row, col)->getStarType();
                // Grass does not keep a column from being vacant, since it lies in the way of
                // nothing.
                if (type != StarType::None && type != StarType::Empty && type != StarType::Grass) return false;
            }
            return true;
        }();
        if (!vacant) continue;
        std::array<int, BoardHeight> next{};
        int source = BoardWidth;
        for (int row = 0; row < BoardHeight; ++row) {
            // BoardWidth means that no cell further right in this row stands in the way.
            next[static_cast<std::size_t>(row)] = BoardWidth;
            for (int right = col + 1; right < BoardWidth; ++right) {
                if (!grids.board(row, right)->getIsPassable()) {
                    next[static_cast<std::size_t>(row)] = right;
                    break;
                }
            }
            const int candidate = next[static_cast<std::size_t>(row)];
            // The nearest column whose first obstacle can move becomes the source for all rows.
            // With candidates in columns 5 and 4, column 4 is taken and the row with 5 waits.
            if (candidate < BoardWidth && grids.board(row, candidate)->getIsDroppable())
                source = std::min(source, candidate);
        }
        // No row has a cell that could slide, so the column stays vacant.
        if (source == BoardWidth) continue;
        for (int row = 0; row < BoardHeight; ++row) {
            StarSprite* mover = grids.board(row, source);
            StarSprite* hole = grids.board(row, col);
            // A cell slides only into an empty board cell, and never across a block that stays.
            if (!mover->getIsDroppable() || hole->getStarType() != StarType::Empty ||
                next[static_cast<std::size_t>(row)] != source) {
                continue;
            }
            const engine::Vec2 from = positionOfItem(row, source);
            const engine::Vec2 to = positionOfItem(row, col);
            exchangeStars(mover, hole);
            // The hole now belongs at the old place, and the mover starts its slide from there
            // although the grid already has it in the new column.
            hole->setPosition(from);
            mover->setPosition(from);
            // The time of the slide without the bounce, so the move stops counting when the cell
            // arrives.
            const float duration = from.distance(to) / speed;
            MovePlan plan(speed, speed);
            plan.move(from, to, 0);
            plan.bounce(mover, BounceMode::Left);
            mover->runAction(plan.action());
            ++effects.movingStars;
            runAfter(duration, [this] { --effects.movingStars; });
        }
    }
    // The counter is shared with falling cells, so the answer is also true while earlier moves are
    // still running.
    return effects.movingStars > 0;
}
