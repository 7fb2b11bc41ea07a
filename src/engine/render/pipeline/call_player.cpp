/*
 * Draws a list's calls one after another, setting program, bones, properties and render state anew
 * for each, so that one can be left out without changing the rest. One form of Play first orders a
 * list and uploads its batched vertices; the other takes calls already ordered and asks which to
 * make. Both end in Make, which gets its program from the cache by a mask of the keywords that are
 * on.
 */
#include "engine/render/pipeline/call_player.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/texture.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/pipeline/gpu_cache.h"
#include "engine/render/render_settings.h"
#include "engine/system/system_info.h"

namespace engine {
namespace {

const ShaderName kSkinned = "SKINNED";
const ShaderName kTextured = "TEXTURED";
const ShaderName kSunShadows = "SUN_SHADOWS";
const ShaderName kSecondTexture = "_SecondTex";

// Bit i stands for the shader's i-th keyword, so a mask means something only with that shader, and
// 32 keywords are the most it can hold. If SKINNED, TEXTURED and SUN_SHADOWS are listed in that
// order and the first and last are on, it is 1 + 4 = 5.
uint32_t KeywordMask(const Shader& shader, auto isOn) {
    const auto& keywords = shader.Source().keywords;
    uint32_t mask = 0;
    for (size_t i = 0; i < keywords.size(); ++i) mask |= isOn(keywords[i]) ? 1U << i : 0;
    return mask;
}

// The look's own textures win, then its properties, then the material; a null at one step falls
// through to the next.
const Texture* FindTexture(const DrawList::Look& look, ShaderName name) {
    if (look.texture && name == Material::kMainTexture) return look.texture;
    if (look.secondTexture && name == kSecondTexture) return look.secondTexture;
    const Texture* own = look.properties ? look.properties->FindTexture(name) : nullptr;
    return own ? own : look.material->GetTexture(name);
}

std::optional<Vec4> FindValue(const DrawList::Look& look, ShaderName name) {
    const auto own = look.properties ? look.properties->FindValue(name) : std::nullopt;
    return own ? own : look.material->Properties().FindValue(name);
}

}  // namespace

RenderStats CallPlayer::Play(DrawList& list) {
    const double start = ThreadProcessorSeconds();
    const auto calls = list.Finish();
    orderingSeconds += ThreadProcessorSeconds() - start;
    if (!list.Indices().empty()) m_batched.Upload(list.Vertices(), list.Indices());

    RenderStats stats;
    for (const DrawList::Call& call : calls) Make(call, m_batched, stats);
    return stats;
}

RenderStats CallPlayer::Play(std::span<const DrawList::Call> calls, const GlGeometry& batched,
                             const std::function<Choice(const DrawList::Call&)>& choose) {
    RenderStats stats;
    for (const DrawList::Call& call : calls) {
        const Choice choice = choose(call);
        if (choice == Choice::Stop) break;
        if (choice == Choice::Draw) Make(call, batched, stats);
    }
    return stats;
}

void CallPlayer::Make(const DrawList::Call& call, const GlGeometry& batched, RenderStats& stats) {
    const GlProgram* program = ProgramFor(call);
    if (!program) return;
    program->Use();
    program->SetBones(call.bones);
    SetProperties(*program, call.look);
    RenderState state = call.look.material->State();
    // Changes this call's copy only, not the material. VariantOf works out the depth test the same
    // way, and the two must agree.
    if (call.look.overlay) state.depthTest = false;
    ApplyRenderState(state, call.look.mirrored);
    (call.look.mesh ? m_cache.GeometryOf(*call.look.mesh) : batched).Draw(call.indices, call.placements);
    ++stats.drawCalls;
    // 36 indices at 10 placements count as 12 * 10 = 120 triangles.
    stats.triangles += static_cast<int>(call.indices.indexCount / 3 * call.placements.size());
}

// The result is dropped because the cache keeps it under its mask, where a later call with the
// same mask finds it. With no call to judge by, SKINNED and TEXTURED are on only if listed or
// global.
void CallPlayer::Compile(const Shader& shader, std::span<const ShaderName> keywords) {
    const auto isOn = [&](ShaderName keyword) {
        return IsGlobal(keyword) || std::ranges::count(keywords, keyword) > 0;
    };
    m_cache.ProgramOf(shader, KeywordMask(shader, isOn));
}

bool CallPlayer::IsGlobal(ShaderName keyword) const {
    // Sun shadows follow SetSunShadows alone, whatever the global set holds.
    return keyword == kSunShadows ? m_sunShadows : RenderSettings::Get().globalKeywords.Contains(keyword);
}

std::optional<CallPlayer::Variant> CallPlayer::VariantOf(const DrawList::Call& call) const {
    const Shader* shader = call.look.material->GetShader();
    if (!shader) return std::nullopt;
    const RenderState state = call.look.material->State();
    return Variant{.shader = shader->Id(),
                   .keywords = KeywordsOf(*shader, call),
                   .blend = state.blend,
                   .depthTest = state.depthTest && !call.look.overlay};
}

uint32_t CallPlayer::KeywordsOf(const Shader& shader, const DrawList::Call& call) const {
    return KeywordMask(shader, [&](ShaderName keyword) {
        // These two depend on the call alone; naming them in the material or globally has no
        // effect.
        if (keyword == kSkinned) return !call.bones.empty();
        if (keyword == kTextured) return FindTexture(call.look, Material::kMainTexture) != nullptr;
        return call.look.material->HasKeyword(keyword) || IsGlobal(keyword);
    });
}

const GlProgram* CallPlayer::ProgramFor(const DrawList::Call& call) {
    const Shader* shader = call.look.material->GetShader();
    return shader ? m_cache.ProgramOf(*shader, KeywordsOf(*shader, call)) : nullptr;
}

void CallPlayer::SetProperties(const GlProgram& program, const DrawList::Look& look) {
    // Goes by what the program has, not by what the look offers, so no property keeps its value
    // from the call before.
    for (const GlProgram::Property& property : program.Properties()) {
        if (property.textureUnit >= 0) {
            m_cache.TextureOf(FindTexture(look, property.name)).Bind(property.textureUnit);
        } else {
            property.Set(FindValue(look, property.name).value_or(property.fallback));
        }
    }
}

}  // namespace engine
