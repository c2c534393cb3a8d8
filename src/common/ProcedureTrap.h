#pragma once
#include <exception>
#include <utility>

#include "ErrorReport.h"

namespace quorvane {

// Runs a procedure's numbered steps. A step that throws is reported with its own
// number and the procedure goes on with the next step, so one failure never hides
// the work that can still be done.
class ProcedureTrap {
public:
    ProcedureTrap(ErrorReporter& reporter, Procedure procedure)
        : reporter_(reporter), procedure_(procedure) {}

    // Returns whether the step completed. `line` is the number the report gives for the
    // step ("at line 104"): like the procedure's location, a stable identifier that users
    // quote in reports, so a step keeps its number when code moves around it.
    template <class Step>
    bool step(int line, Step&& body)
    {
        try {
            std::forward<Step>(body)();
            return true;
        } catch (const std::exception& e) {
            reporter_.report({e.what(), procedure_, line});
        } catch (...) {
            reporter_.report({"Unknown error", procedure_, line});
        }
        return false;
    }

private:
    ErrorReporter& reporter_;
    Procedure procedure_;
};

}  // namespace quorvane
