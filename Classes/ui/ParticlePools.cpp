/*
 * Runs short particle effects on a play screen through batch nodes that are made once and looked
 * up by file name. The constructor fills both maps and adds the batches to the screen. After that,
 * each Run method finds its batch, makes a new effect and hands it to Start(), which places and
 * attaches it. A name without an entry gives null before an effect is made.
 */
#include "ui/ParticlePools.h"

#include "board/reg_cannon.h"
#include "shared/SharedFiles.h"
#include "shared/SharedMembers.h"

using namespace engine;

namespace {

constexpr const char* kBurstFile = "bubble_blast_particle.plist";
constexpr const char* kBurstImage = "bubble_blast_particle.png";
constexpr int kBatchCapacity = 500;

/// A ring of sparks that opens to the size of a bubble.
void ShapeBurst(ParticleSettings& settings, Rgb tint) {
    // With balls 40 wide, the ring ends at radius 20 with sparks of size 10, which live half as
    // long as the file says.
    const float width = SharedMembers::getInstance()->GetBallWidth();
    settings.mode = EmitterMode::Radius;
    settings.endRadius.value = width / 2;
    settings.life.value /= 2;
    settings.startSize = {.value = 0, .variance = width / 1000};
    settings.endSize.value = width / 4;
    settings.startColor = settings.endColor = ParticleColor::from(tint);
}

ParticleSystem* Start(ParticleSystem* effect, Node& batch, Point position) {
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(position);
    batch.addChild(effect);
    return effect;
}

}  // namespace

ParticlePools::ParticlePools(Node& screen) {
    // This first puff only supplies the batch's texture. The puffs that are shown come from the
    // stored function.
    if (const ParticleSystem* puff = reg_cannon::createGenerated()) {
        ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(puff->getTexture(), kBatchCapacity);
        m_mapParticleFactories[SharedFiles::getInstance()->GetRegCannonParticle()] = {batch,
                                                                                      reg_cannon::createGenerated};
        screen.addChild(batch);
    }
    m_mapParticleBatches[kBurstFile] = ParticleBatchNode::create(kBurstImage, kBatchCapacity);
    screen.addChild(GetBurstBatch());
}

ParticleSystem* ParticlePools::RunCannonEffect(const std::string& name, Point position, int z) {
    const auto entry = m_mapParticleFactories.find(name);
    if (entry == m_mapParticleFactories.end()) return nullptr;
    const Factory& factory = entry->second;
    // The order belongs to the batch, so it also moves the puffs that are still running there.
    factory.batch->setZOrder(z);
    return Start(factory.create(), *factory.batch, position);
}

ParticleSystem* ParticlePools::RunBurst(const std::string& name, Point position, Rgb tint) {
    const auto entry = m_mapParticleBatches.find(name);
    if (entry == m_mapParticleBatches.end()) return nullptr;
    ParticleSystem* effect = ParticleSystem::create(name);
    ShapeBurst(effect->settings(), tint);
    return Start(effect, *entry->second, position);
}

Node* ParticlePools::GetBurstBatch() const {
    return m_mapParticleBatches.at(kBurstFile);
}
