/*
 * Registers, by file extension and during static initialization, the functions that turn model,
 * picture and shader files into assets. A model takes two steps, decoding to a `GltfModel` behind
 * a void pointer and then making a `Mesh` from it; these are registered both joined as one
 * importer and as separate halves.
 */
#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/shader.h"
#include "engine/render/assets/texture.h"
#include "engine/scene/runtime.h"
#include "engine/system/files.h"

namespace engine {
namespace {

using Path = std::filesystem::path;

std::vector<uint8_t> ReadBytes(const Path& file) {
    std::error_code error;
    const auto text = ReadFile(file, &error);
    if (!text) throw std::runtime_error(error.message());
    return {text->begin(), text->end()};
}

// The model's own folder resolves its relative URIs, while passing the content folders as roots
// lets those URIs reach beyond that folder.
std::shared_ptr<void> DecodeMesh(const Path& file) {
    return std::make_shared<GltfModel>(
        ReadGltfModel(ReadBytes(file), file.parent_path(), Runtime::Options().contentFolders));
}

// The cast is unchecked, so `decoded` must come from `DecodeMesh`. The contents are moved out, so
// one decoded model makes one asset.
std::unique_ptr<Asset> MakeMesh(std::shared_ptr<void> decoded) {
    GltfModel& model = *std::static_pointer_cast<GltfModel>(decoded);
    return std::make_unique<Mesh>(std::move(model.mesh), std::move(model.look));
}

std::unique_ptr<Asset> ImportMesh(const Path& file) { return MakeMesh(DecodeMesh(file)); }

std::unique_ptr<Asset> ImportTexture(const Path& file) {
    return std::make_unique<Texture>(DecodePicture(ReadBytes(file)));
}

std::unique_ptr<Asset> ImportShader(const Path& file) { return std::make_unique<Shader>(ShaderSource::Read(file)); }

// Taking the importer as a template argument gives each instance a plain function address to
// register.
template <Importer Import>
std::unique_ptr<Asset> ReportingFaults(const Path& file) {
    try {
        return Import(file);
    } catch (const std::exception& fault) {
        throw ContentFault(fault.what());
    }
}

const bool kRegistered =
    RegisterImporter(".glb", &ReportingFaults<ImportMesh>) && RegisterImporter(".gltf", &ReportingFaults<ImportMesh>) &&
    RegisterImporter(".png", &ReportingFaults<ImportTexture>) &&
    RegisterImporter(".glsl", &ReportingFaults<ImportShader>) &&
    RegisterImportHalves(".glb", {&DecodeMesh, &MakeMesh}) && RegisterImportHalves(".gltf", {&DecodeMesh, &MakeMesh});

}  // namespace
}  // namespace engine
