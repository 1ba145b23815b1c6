#pragma once
// ReentrantNotifier: delivers a widget's change notice so that a listener which changes the value
// again, from inside its own call, is answered by one more round of notices instead of recursion.
// A value that listeners keep changing is given up on after kMaxRounds rounds.

namespace engine {

class ReentrantNotifier {
public:
    static constexpr int kMaxRounds = 8;

    // Calls `deliver` (which reads the current value) until no listener changed it meanwhile;
    // false when it stopped at kMaxRounds with a change still pending. Inside a delivery it only
    // marks the change for the running one and returns true.
    template <class Deliver>
    bool Notify(Deliver&& deliver) {
        if (notifying_) {
            pending_ = true;  // the running round delivers it next
            return true;
        }
        notifying_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{notifying_};
        int rounds = 0;
        do {
            pending_ = false;
            deliver();
        } while (pending_ && ++rounds < kMaxRounds);
        if (!pending_) return true;
        pending_ = false;
        return false;
    }

private:
    bool notifying_ = false;
    bool pending_ = false;
};

}  // namespace engine
