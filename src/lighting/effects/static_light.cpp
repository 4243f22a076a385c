/*
 * Paints the keyboard cells once; being idle, they need no later step.
 */
#include "lighting/effects/static_light.h"

#include "lighting/cells.h"
#include "lighting/light_state.h"

namespace velmor::lighting::staticLight {

void setUp() { fillCells(keyboardCells, makeCell(keyboardConfig.mode, 255, kIdle)); }

}  // namespace velmor::lighting::staticLight
