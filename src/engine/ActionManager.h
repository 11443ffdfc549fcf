#pragma once
// Runs actions on their targets once per frame. A target with actions is
// retained until its last action ends or is stopped. Actions added during
// frame k first advance in frame k + 1.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target at once (start values are taken now).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // With `instant`, every finite action runs to its end in this frame.
    void update(float dt, std::uint64_t frame, bool instant);
    void setCurrentFrame(std::uint64_t frame) { m_frame = frame; }
    // The seconds the last update stood for: its dt, or with instant effects,
    // as far as the actions it ended that pace the rules (Action::pacesRules)
    // would have run, had they taken their time, since they started (an action
    // started by another's end starts where that one would have ended). A
    // clock that must pass as the rules would have reads this, not the dt.
    double lastFrameSeconds() const { return m_lastFrameSeconds; }

private:
    struct Slot {
        Action* action;  // retained; nullptr once removed during an update
        std::uint64_t startFrame;
        double startTime;  // on the clock of lastFrameSeconds
    };
    struct Element {
        const ActionManager* owner = nullptr;
        Node* target = nullptr;  // retained; nullptr once the element is finished
        std::vector<Slot> slots;
        bool paused = false;
        bool touched = false;  // has removed slots waiting for compact()
    };

    Element* find(const Node* target) const;
    void removeSlot(Element& element, std::size_t index);
    void compact(bool frameEnd = false);

    // Each target points at its element (Node::m_actionRecord), so finding
    // a node's actions costs no lookup.
    std::vector<std::unique_ptr<Element>> m_elements;
    // Elements with removed slots, so compacting costs what was removed,
    // not what is running; finished elements leave the list in batches.
    std::vector<Element*> m_touched;
    std::size_t m_finished = 0;
    std::vector<Node*> m_released;  // compact()'s list, kept for its capacity
    // Finished elements (their slot lists empty, capacity kept) for the next
    // targets: cells start and end moves by the hundred in a refill.
    std::vector<std::unique_ptr<Element>> m_spare;
    static constexpr std::size_t kMaxSpare = 1024;
    std::uint64_t m_frame = 0;
    bool m_updating = false;
    // The clock of lastFrameSeconds: where this frame starts, the latest end
    // of an action ended at once, and while one ends, its end (what it starts starts there).
    double m_now = 0;
    double m_reached = 0;
    double m_ending = -1;
    double m_lastFrameSeconds = 0;
};

}  // namespace engine
