/*
 * Binds the uniform buffer to its block's binding point, which also makes it glBufferData's
 * target, and refills it.
 */
#include "engine/render/gl/gl_frame_block.h"

#include "engine/render/gl/gl_program.h"

namespace engine {

void GlFrameBlock::Upload(const FrameValues& values) const {
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, m_buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof values, &values, GL_STREAM_DRAW);
}

}  // namespace engine
