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

std::unique_ptr<Asset> ImportMesh(const Path& file) {
    GltfModel model = ReadGltfModel(ReadBytes(file), file.parent_path(), Runtime::Options().contentFolders);
    return std::make_unique<Mesh>(std::move(model.mesh), std::move(model.look));
}

std::unique_ptr<Asset> ImportTexture(const Path& file) {
    return std::make_unique<Texture>(DecodePicture(ReadBytes(file)));
}

std::unique_ptr<Asset> ImportShader(const Path& file) { return std::make_unique<Shader>(ShaderSource::Read(file)); }

template <Importer Import>
std::unique_ptr<Asset> ReportingFaults(const Path& file) {
    try {
        return Import(file);
    } catch (const std::exception& fault) {
        throw ContentFault(fault.what());
    }
}

const bool kRegistered = RegisterImporter(".glb", &ReportingFaults<ImportMesh>) &&
                         RegisterImporter(".gltf", &ReportingFaults<ImportMesh>) &&
                         RegisterImporter(".png", &ReportingFaults<ImportTexture>) &&
                         RegisterImporter(".glsl", &ReportingFaults<ImportShader>);

}  // namespace
}  // namespace engine
