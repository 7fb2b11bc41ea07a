/*
 * Builds waves out of other waves: all at once, one after another, or one drawn at random with or
 * without weights. Each kind starts its children through StartChild, which listens for their end,
 * and decides in OnChildFinished or at the start whether to go on or end itself. A child is
 * listened to for one run at a time.
 */
#include "game/waves/kinds/composite_waves.h"

#include "game/waves/kinds/weighted_pick.h"

namespace orvex {
namespace {

int InitialiseAll(const std::vector<Ref<Wave>>& waves) {
    int total = 0;
    for (const Ref<Wave>& wave : waves) total += wave->Initialise();
    return total;
}

}  // namespace

DESCRIBE_TYPE(CompositeWave) {}

// Unsubscribing first keeps a restarted child from reporting twice. The subscription must come
// before the start, because a child can end within that call.
void CompositeWave::StartChild(Wave& child) {
    StopListeningTo(child);
    child.OnWaveFinished.Subscribe(this, &CompositeWave::OnChildEvent);
    child.StartSpawning();
}

void CompositeWave::CancelChild(const Ref<Wave>& child) {
    if (IsRunning()) m_state = State::Ended;
    if (!child) return;
    // Listening stops before the cancel, so an end raised by it is not taken for a normal finish.
    StopListeningTo(*child);
    child->CancelAndEndSpawning();
}

void CompositeWave::ResetChild(const Ref<Wave>& child) {
    StopListeningTo(*child);
    child->ResetState();
}

void CompositeWave::OnChildEvent(Wave& child) {
    // This comes first because OnChildFinished may start another child.
    StopListeningTo(child);
    OnChildFinished(child);
}

void CompositeWave::StopListeningTo(Wave& child) { child.OnWaveFinished.UnsubscribeAll(this); }

DESCRIBE_TYPE(WaveCompound) { FIELD(m_waves); }

int WaveCompound::Initialise() { return InitialiseAll(m_waves); }

void WaveCompound::StartSpawningInternal() {
    // All are counted first, since a child can end as it starts.
    m_wavesSpawning = static_cast<int>(m_waves.size());
    for (const Ref<Wave>& wave : m_waves) StartChild(*wave);
}

void WaveCompound::OnChildFinished(Wave& /*child*/) {
    if (--m_wavesSpawning == 0) EndWaveNow();
}

void WaveCompound::ResetState() {
    Wave::ResetState();
    m_wavesSpawning = 0;
    for (const Ref<Wave>& wave : m_waves) ResetChild(wave);
}

void WaveCompound::CancelAndEndSpawning() {
    for (const Ref<Wave>& wave : m_waves) CancelChild(wave);
}

DESCRIBE_TYPE(WaveSequential) { FIELD(m_waves); }

void WaveSequential::Check(Faults& faults) const {
    if (m_waves.empty()) faults.emplace_back("it needs at least one wave");
}

int WaveSequential::Initialise() { return InitialiseAll(m_waves); }

void WaveSequential::StartSpawningInternal() {
    if (m_waves.empty()) return EndWaveNow();
    // ResetState sets the index to -1, so the first start gives 0. With three waves it runs 0, 1,
    // 2, and a further start without a reset wraps round to 0.
    m_currentWaveIndex = (m_currentWaveIndex + 1) % static_cast<int>(m_waves.size());
    StartChild(*m_waves[m_currentWaveIndex]);
}

void WaveSequential::OnChildFinished(Wave& /*child*/) {
    // Children that end as they start make these calls nest, one level for each.
    m_currentWaveIndex + 1 == std::ssize(m_waves) ? EndWaveNow() : StartSpawningInternal();
}

void WaveSequential::ResetState() {
    Wave::ResetState();
    for (const Ref<Wave>& wave : m_waves) ResetChild(wave);
    m_currentWaveIndex = -1;
}

void WaveSequential::CancelAndEndSpawning() {
    // At -1 no child has started, and there is nothing to index.
    if (m_currentWaveIndex >= 0) CancelChild(m_waves[m_currentWaveIndex]);
}

DESCRIBE_TYPE(WaveRandom) { FIELD(m_waves); }

int WaveRandom::Initialise() {
    m_shuffled.emplace(m_waves);
    // The child is not drawn until the start, so none of its fruit are counted here.
    return 0;
}

void WaveRandom::StartSpawningInternal() {
    if (!m_shuffled) Initialise();  // Loopers and random waves do not initialise their children.
    m_currentWave = m_shuffled->GetElement();
    m_currentWave ? StartChild(*m_currentWave) : EndWaveNow();
}

// The shuffled order is kept, so the next draw carries on from it.
void WaveRandom::ResetState() {
    Wave::ResetState();
    for (const Ref<Wave>& wave : m_waves) ResetChild(wave);
    m_currentWave = nullptr;
}

DESCRIBE_TYPE(WaveWeightedRandom::WeightedWave) {
    FIELD(m_wave).Required();
    FIELD(m_weight);
}

DESCRIBE_TYPE(WaveWeightedRandom) { FIELD(m_waves); }

void WaveWeightedRandom::Check(Faults& faults) const {
    // An empty list is reported too, since none_of is true for it.
    if (std::ranges::none_of(m_waves, [](const WeightedWave& entry) { return entry.m_weight > 0; })) {
        faults.emplace_back("it needs a wave with a weight above 0");
    }
}

int WaveWeightedRandom::Initialise() {
    // The pick is made here so that the returned count belongs to the wave that will run.
    // StartSpawningInternal picks only if none is held.
    PickWave();
    return m_currentPickedWave ? m_currentPickedWave->Initialise() : 0;
}

void WaveWeightedRandom::PickWave() {
    const WeightedWave* picked = PickByWeight(m_waves, [](const WeightedWave& entry) { return entry.m_weight; });
    m_currentPickedWave = picked ? picked->m_wave : nullptr;
}

void WaveWeightedRandom::StartSpawningInternal() {
    if (!m_currentPickedWave) PickWave();
    m_currentPickedWave ? StartChild(*m_currentPickedWave) : EndWaveNow();
}

void WaveWeightedRandom::ResetState() {
    Wave::ResetState();
    for (const WeightedWave& entry : m_waves) ResetChild(entry.m_wave);
    // Forgetting the pick makes the next run draw again.
    m_currentPickedWave = nullptr;
}

}  // namespace orvex
