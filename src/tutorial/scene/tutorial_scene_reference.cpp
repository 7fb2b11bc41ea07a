/*
 * Hands itself to the tutorial through a static call when it starts.
 */
#include "tutorial/scene/tutorial_scene_reference.h"

#include "tutorial/tutorial.h"

namespace orvex {

DESCRIBE_TYPE(TutorialSceneReference) { FIELD(m_id); }

void TutorialSceneReference::OnStart() { Tutorial::AddSceneReference(*this); }

}  // namespace orvex
