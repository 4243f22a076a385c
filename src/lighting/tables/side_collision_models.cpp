#include "lighting/tables/side_models.h"

namespace velmor::lighting {

namespace {

// The models of a collision group are those of its wave groups: models that
// share a strip share its segment.
struct SideCollisionGroup {
    int segmentLength;
    int waveGroups[2];
    int waveGroupCount;
};

constexpr SideCollisionGroup kCollisionGroups[] = {
    {26, {0}, 1},    {51, {1}, 1},  {45, {2}, 1},     {16, {3, 14}, 2},
    {6, {4}, 1},     {21, {5, 15}, 2}, {18, {6}, 1},  {4, {7}, 1},
};

static_assert(sizeof(kCollisionGroups) / sizeof(kCollisionGroups[0]) == 8);
static_assert([] {
    for (const SideCollisionGroup& group : kCollisionGroups) {
        if (group.segmentLength < 1 || group.segmentLength > kSideWaveMaxLeds) return false;
    }
    return true;
}());

}  // namespace

int sideCollisionSegmentFor(const char* modelName) {
    const int waveGroup = sideWaveGroupIndex(modelName);
    for (const SideCollisionGroup& group : kCollisionGroups) {
        for (int i = 0; i < group.waveGroupCount; ++i) {
            if (group.waveGroups[i] == waveGroup) {
                return group.segmentLength;
            }
        }
    }
    return kDefaultCollisionSegment;
}

}  // namespace velmor::lighting
