/*
 * Checks how configuration assets are chosen and when they take effect, given a platform, headset
 * and quality level that the tests set. Assets are defined inline as JSON under short names, and
 * the choice is read back from the name of the spawned child or from the size of a list. Several
 * tests start the platform half way through, because what happens before and after that point
 * differs.
 */
#include "core/config/asset_variation.h"
#include "core/config/assets_holder.h"
#include "core/config/game_config.h"
#include "core/config/shader_preload.h"
#include "support/game/platform_test.h"

namespace orvex {
namespace {

// Counts OnBegin calls, so a test can tell an asset that has begun once from one that never began
// or began twice.
class BeginCounter : public ManagedConfigAsset {
    DECLARE_TYPE(BeginCounter, ManagedConfigAsset);

public:
    void OnBegin() override { ++begun; }

    int begun = 0;
};

class CounterHolder : public AssetsHolder<BeginCounter> {
    DECLARE_TYPE(CounterHolder, AssetsHolder);
};

DESCRIBE_TYPE(BeginCounter) {}
DESCRIBE_TYPE(CounterHolder) {}

class ConfigTest : public Platform::PlatformTest {
public:
    ConfigTest() {
        // Each template carries its own name, which is how Choose tells them apart.
        for (const char* name : {"plain", "a", "b"}) Content::Define(name, fmt::format(R"({{ "name": "{}" }})", name));
    }

    /// The name of the template that a variation with these overrides delivers.
    std::string Choose(std::string_view overrides) {
        Object& host =
            Spawn(fmt::format(R"({{ "InstantiateAssetVariant": {{ "m_parent": ".", "m_assetVariationTemplate":
            {{ "type": "AssetVariationTemplate", "m_defaultAsset": "@plain", "m_overrides": [{}] }} }} }})",
                              overrides));
        Step();
        // An empty result means that there was no single child, which is also how an override
        // without a variant shows.
        return host.ChildCount() == 1 ? host.Child(0).Name() : "";
    }
};

TEST_F(ConfigTest, TheFirstGameConfigStaysAndAppliesTheFirstOverrideForTheHeadset) {
    Content::Define("other", R"({ "type": "GameConfig", "m_data": { "m_maxShaderLOD": 1, "m_qualityHeadsetOverrides": [
        { "m_headsetModel": ["Quest2", "Quest3"], "m_maxShaderLOD": 2, "m_shaderDisabledFeatures": ["_HAZE_ON"] },
        { "m_headsetModel": ["Quest2", "Rift"], "m_maxShaderLOD": 3 }] } })");
    const Ref<GameConfig> config = Content::Load<GameConfig>("other");
    // The default config loads second and must not replace the instance that is already set.
    Content::LoadResource<GameConfig>();
    ASSERT_EQ(GameConfig::Instance(), config);

    RenderSettings& settings = RenderSettings::Get();
    settings.globalKeywords.Set("_HAZE_ON", true);
    // No platform has been spawned yet, so no headset override applies and the base value of 1 is
    // used.
    config->Apply();
    EXPECT_EQ(settings.maxShaderLod, 1);
    // Quest2 appears in both overrides. The first one wins with 2, and its disabled feature also
    // takes the keyword out of the global set.
    SpawnPlatform().GenericHeadsetModel = HeadsetModels::Quest2;
    config->Apply();
    EXPECT_EQ(settings.maxShaderLod, 2);
    EXPECT_FALSE(settings.globalKeywords.Contains("_HAZE_ON"));
}

TEST_F(ConfigTest, ManagedAssetsBeginOnceThePlatformIsReady) {
    auto& holder = Spawn<CounterHolder>(R"({ "CounterHolder": { "m_assets": [{ "type": "BeginCounter" }] } })");
    // An asset created before the platform is ready is held back, and StartPlatform begins it.
    const Ref<BeginCounter> early = CounterHolder::Instance->Get(0);
    EXPECT_EQ(early->begun, 0);
    StartPlatform();
    EXPECT_EQ(early->begun, 1);

    // Once the platform is ready, a new asset begins as soon as it is added. It doesn't join the
    // holder, whose list has a single entry: its index is -1, and reading past the end gives null.
    BeginCounter& late = Content::Add(std::make_unique<BeginCounter>());
    EXPECT_EQ(late.begun, 1);
    EXPECT_EQ(holder.IndexOf(late), -1);
    EXPECT_FALSE(holder.Get(1));
}

TEST_F(ConfigTest, AVariationWeighsBuildThenHeadsetThenQuality) {
    const std::string headset = R"("m_headsetModel": ["Unidentified", "Rift"])";
    const auto two = [](const std::string& a, const std::string& b) {
        return fmt::format(R"({{ "m_assetVariant": "@a", {} }}, {{ "m_assetVariant": "@b", {} }})", a, b);
    };
    // A matching build outweighs a headset and a quality that both match, and the next line shows
    // a headset outweighing a quality alone.
    EXPECT_EQ(Choose(two(R"("m_sku": "PC")", headset + R"(, "m_quality": "High")")), "a");
    EXPECT_EQ(Choose(two(headset, R"("m_quality": "High")")), "a");
    // Between equal matches the later override wins.
    EXPECT_EQ(Choose(two(headset, headset)), "b");
    EXPECT_EQ(Choose(R"({ "m_quality": "High" })"), "") << "an empty variant still wins";

    // Neither override matches at first: the quality is not Low, and "pc" differs from "PC" in
    // case. The default is delivered until quality index 0, which is Low, makes the first one
    // match.
    const std::string low = two(R"("m_quality": "Low")", R"("m_sku": "pc")");
    EXPECT_EQ(Choose(low), "plain");
    RenderSettings::Get().SetQualityIndex(0);
    EXPECT_EQ(Choose(low), "a");
}

TEST_F(ConfigTest, AReferencedTemplateLoadsLateOnceAndCanWaitForThePlatform) {
    Content::Define("lazy", R"({ "type": "AssetVariationReference", "m_defaultAsset": "@a" })");
    const char* const kHost = R"({ "InstantiateAssetVariant": { "m_assetVariationReference": "@lazy",
        "m_onlyLoadWhenProviderInitialized": true, "m_selfDestroyAfterInstantiation": true } })";
    const Ref<Object> first = Spawn(kHost);
    // Several frames pass to show that the load is really held back, not merely slow.
    Step(5);
    EXPECT_FALSE(FindObjectNamed("a"));
    StartPlatform();
    // The host destroys itself after instantiating, so its Ref turning false marks the end of the
    // load.
    ASSERT_TRUE(StepUntil([&] { return !first; }));
    EXPECT_TRUE(FindObjectNamed("a"));

    const Ref<Object> second = Spawn(kHost);
    // The template is already loaded and the platform is ready, so a single frame is enough this
    // time.
    Step();
    EXPECT_FALSE(second);
}

TEST_F(ConfigTest, AVariationOfConfigurationsHandsOverItsChoiceAtOnce) {
    Content::Define("skus", R"({ "type": "VariationConfig", "m_variationList": ["Quest", "PC"] })");
    Content::Define("levels", R"({ "type": "VariationConfig", "m_variationList": ["Low", "Medium", "High"] })");
    Content::Define("names", R"({ "type": "AssetVariationConfigAsset", "m_defaultAsset": "@skus",
        "m_overrides": [{ "m_assetVariant": "@levels", "m_quality": "Low" }] })");
    // ScreenShotIcon serves only as a component that can run a routine.
    Component& host = Spawn<Component>(R"({ "ScreenShotIcon": {} })");
    const auto choose = [&host] {
        Ref<Asset> chosen;
        // No frame is stepped before `chosen` is read, so the callback has to run before
        // StartRoutine returns.
        host.StartRoutine(Content::Load<AssetVariationConfigAsset>("names")->LoadAssetAsync(
            &host, {&host, [&chosen](Ref<Asset> asset) { chosen = asset; }}));
        const auto* names = Cast<VariationConfig>(chosen.Get());
        return names ? std::ssize(names->VariationList()) : 0;
    };
    RenderSettings::Get().SetQualityIndex(2);
    // The lists differ in length, two entries in "skus" and three in "levels", so the count tells
    // which one was handed over.
    EXPECT_EQ(choose(), 2);
    RenderSettings::Get().SetQualityIndex(0);
    EXPECT_EQ(choose(), 3);
}

TEST_F(ConfigTest, ShaderWarmUpWaitsOnlyBetweenBatches) {
    Content::Define("four",
                    R"({ "type": "ShaderPreload", "m_data": [["", "lit"], ["", "absent"], ["", "sky"], ["", "ui"]] })");
    Component& host = Spawn<Component>(R"({ "ScreenShotIcon": {} })");
    // A wait falls between batches but not after the last: four entries in batches of one wait
    // three times, and batches of three wait once. An amount of 0 means no batching. The absent
    // shader still counts as an entry, or a batch size of 1 would wait only twice.
    for (const auto& [amount, expected] : {std::pair(0, 0), {1, 3}, {2, 1}, {3, 1}, {4, 0}}) {
        int waits = 0;
        host.StartRoutine(Content::Load<ShaderPreload>("four")->WarmUp(amount, [&waits] {
            ++waits;
            return Routine();
        }));
        EXPECT_EQ(waits, expected) << amount;
    }
}

}  // namespace
}  // namespace orvex
