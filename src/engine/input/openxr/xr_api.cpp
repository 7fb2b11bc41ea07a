/*
 * Turns refused OpenXR calls into exceptions that name the call and its result, and reads poses in
 * the game's axes.
 */
#include "engine/input/openxr/xr_api.h"

#include <fmt/format.h>
#include <openxr/openxr_reflection.h>

namespace engine::xr {
namespace {

std::string NameOf(XrResult result) {
#define ENGINE_XR_NAME(name, value) \
    if (result == (value)) return #name;
    XR_LIST_ENUM_XrResult(ENGINE_XR_NAME)
#undef ENGINE_XR_NAME
        return std::to_string(result);
}

}  // namespace

XrResult Verify(XrResult result, std::string_view call) {
    // Qualified successes such as `XR_SESSION_NOT_FOCUSED` are not failures, so they reach the
    // caller.
    if (XR_FAILED(result)) throw Failure(result, fmt::format("{} gave {}", call, NameOf(result)));
    return result;
}

bool Locate(XrSpace space, XrSpace base, XrTime time, TrackedPose& pose) {
    XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
    XR_CALL(xrLocateSpace, space, base, time, &location);
    const TrackedPose located = ToGameAxes(location.pose);
    const bool hasRotation = location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
    // Each part is checked by itself: if tracking knows the rotation alone, the caller's old
    // position stays.
    if (location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT) pose.position = located.position;
    if (hasRotation) pose.rotation = located.rotation;
    return hasRotation;
}

}  // namespace engine::xr
