/*
 * Strikes a whole row and column through reactiveKey and has the cells fade back to the
 * background.
 */
#include "lighting/effects/reactive_cross.h"

#include "lighting/effects/reactive_key.h"
#include "lighting/light_state.h"

namespace velmor::lighting::reactiveCross {

void frameStep() { reactiveKey::fadeStruckCells(true); }

// The pressed key is struck by both loops, which is harmless because strike sets fixed values.
void press(int32_t row, int32_t column) {
    for (int r = 0; r < kGridRows; ++r) {
        reactiveKey::strike(r, column, false);
    }
    for (int c = 0; c < kGridColumns; ++c) {
        reactiveKey::strike(row, c, false);
    }
}

}  // namespace velmor::lighting::reactiveCross
