/*
 * Loads the project's content and counts the faults that come to light. `CheckContent` goes
 * through the documents and imported files first, since loading them fills the list of assets that
 * it checks afterwards. `CheckAs` gathers the faults of one item and reports them under its path,
 * so a broken item does not stop the rest. `Checker` walks objects, components and fields, and
 * keeps the place for its messages.
 */
#include "engine/content/content.h"
#include "engine/content/internal/library.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

// The list lives in a function so that it exists when a static initialiser in another source file
// adds to it, whatever their order.
std::vector<void (*)(Faults&)>& ExtraChecks() {
    static std::vector<void (*)(Faults&)> checks;
    return checks;
}

/// Content may write an enumerator as a number, which must then be a named one, made of named flags, or -1
/// for every flag.
bool IsKnown(const EnumInfo& info, std::int64_t value) {
    // Negative enumerators are left out, since a -1 would set every bit and let any number pass.
    // With flags 1, 2 and 4 the mask is 7: 5 is accepted and 8 is not.
    std::int64_t flags = 0;
    for (const EnumInfo::Enumerator& enumerator : info.Enumerators())
        flags |= std::max<std::int64_t>(enumerator.value, 0);
    return !info.NameOf(value).empty() || (value & ~flags) == 0 || value == -1;
}

/// Runs the `Check` functions of a described value and of everything that it holds.
class Checker {
public:
    explicit Checker(Faults& faults) : m_place(faults) {}

    // Children do not nest the place, so a fault is placed by its component's name and not by the
    // objects above it.
    void CheckTree(const Object& object) {
        for (const Component* component : object.Components())
            m_place.Within("", component->DebugName(), [&] { CheckDescribed(*component); });
        for (const Object* child : object.Children()) CheckTree(*child);
    }

    void CheckDescribed(const Described& instance) {
        CheckRecord(instance.GetType(), instance.GetType().Address(instance));
    }

private:
    void CheckRecord(const Type& type, const void* instance) {
        // The type's own faults go to a separate list first, so that `m_place` can add where each
        // was found.
        Faults own;
        type.Check(instance, own);
        for (const std::string& fault : own) m_place.Fault(fault);
        for (const Field& field : type.Fields())
            m_place.Within(".", field.name, [&] { CheckValue(*field.type, field.In(instance)); });
    }

    // Recurses through records, held objects and list elements. An empty polymorphic value is
    // passed over, and types without elements have no `at`.
    void CheckValue(const ValueType& type, const void* value) {
        if (type.kind == ValueKind::Enum && !IsKnown(type.enumInfo(), type.ReadInteger(value)))
            m_place.Fault("unknown enumerator " + std::to_string(type.ReadInteger(value)));
        if (type.kind == ValueKind::Record) CheckRecord(type.type(), value);
        if (type.kind == ValueKind::Polymorphic && type.held(value)) CheckDescribed(*type.held(value));
        for (std::size_t i = 0; type.at && i < type.count(value); ++i)
            m_place.Within("", fmt::format("[{}]", i),
                           [&] { CheckValue(*type.element, type.at(const_cast<void*>(value), i)); });
    }

    Place m_place;
};

/// Reports under `path` the faults that `check` adds or throws.
template <class Check>
void CheckAs(const std::string& path, Check check) {
    Faults faults;
    Place(faults).Within("", "", [&] { check(faults); });
    Library::Report(path, faults);
}

void CheckDocument(const std::string& key) {
    Library& library = Library::Get();
    CheckAs(key, [&](Faults& faults) {
        const Documents::Document& document = library.Files().Expanded(key);
        // An abstract document exists to be derived from and may be incomplete, so it is expanded
        // but not built.
        if (document.isAbstract) return;
        if (document.kind == Documents::Kind::Bundle) {
            // Each member is checked under its own key, such as "path#name", and so gets its own
            // report.
            for (const Json::Member& asset : library.Files().Parsed(key)["assets"].Members())
                CheckDocument(key + "#" + asset.key);
        } else if (document.kind == Documents::Kind::Scene) {
            Checker(faults).CheckTree(*library.BuildScene(key));
        } else if (const Object* root = Cast<Object>(&library.Resolve(key, TypeOf<Entity>()))) {
            // Only templates are walked here. For an asset the cast gives null: resolving it was
            // enough, as `CheckContent` checks the loaded assets later.
            Checker(faults).CheckTree(*root);
        }
    });
}

void CheckImportedFiles() {
    for (const std::string& file : Content::ListFiles("")) {
        const std::size_t dot = file.rfind('.');
        // The test for a missing dot must come first, because `substr` throws when it starts
        // beyond the end.
        if (dot == file.npos || !Library::Importers().contains(file.substr(dot))) continue;
        CheckAs(file, [&](Faults& faults) {
            try {
                Library::Get().Resolve(file.substr(0, dot), TypeOf<Entity>());
            } catch (const ContentFault& fault) {
                // The fault names the file, for those who load it from elsewhere; here the report does.
                const std::string_view reason = fault.what();
                const std::string named = file + ": ";
                faults.emplace_back(reason.starts_with(named) ? reason.substr(named.size()) : reason);
            }
        });
    }
}

}  // namespace

bool RegisterContentCheck(void (*check)(Faults&)) {
    ExtraChecks().push_back(check);
    return true;
}

int CheckContent() {
    Library& library = Library::Get();
    // The count runs on in the library, so the difference leaves out faults reported before this
    // call.
    const int faultsBefore = library.FaultCount();
    CheckAs("project", [&](Faults& faults) {
        const std::string& first = library.GetProject().firstScene;
        if (!first.empty() && !library.Exists("scenes/" + first))
            faults.push_back(library.Files().DescribeMissing("scenes/" + first));
    });
    for (const std::string& path : library.Files().Paths())
        if (path != "project" && !path.starts_with("texts/")) CheckDocument(path);
    CheckImportedFiles();
    // Goes by index and asks for the size each time, so the loop holds even if a check loads
    // another asset and the list grows.
    for (std::size_t i = 0; i < library.Assets().size(); ++i) {
        const Asset& asset = *library.Assets()[i];
        CheckAs(asset.Path().empty() ? asset.DebugName() : asset.Path(),
                [&](Faults& faults) { Checker(faults).CheckDescribed(asset); });
    }
    for (const auto check : ExtraChecks()) CheckAs("content", check);
    return library.FaultCount() - faultsBefore;
}

}  // namespace engine
