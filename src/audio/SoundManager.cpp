/*
 * Plays the scene's music, click and effects through audio sources added to its own object. The
 * first frame registers it with SoundController and makes two lasting sources, a looping one for
 * the music and one for the click. The other sounds go through PlayOneShot, which makes a source
 * per sound and starts a routine that destroys it after the clip's length. OnFrame moves the
 * music's volume along a curve and counts down the pauses between impact sounds.
 */
#include "audio/SoundManager.h"

#include <string>

#include "audio/SoundController.h"
#include "host/data/FieldVisitor.h"
#include "host/runtime/Log.h"
#include "host/runtime/Random.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

GROVE_COMPONENT(SoundManager)

namespace {

// A clip list whose volume list is shorter: what the short positions do is the caller's `outcome`.
void ReportShortVolumes(const std::string& where, const char* clips, std::size_t clipCount, const char* volumes,
                        std::size_t volumeCount, const char* outcome) {
    // Surplus volumes are no error, as they are simply not read. With 3 volumes for 5 clips the
    // message names position 3 as the first one affected.
    if (volumeCount >= clipCount) return;
    Log::Error("AUDIO", where + ": SoundManager." + volumes + " holds " + std::to_string(volumeCount) + " of the " +
                            std::to_string(clipCount) + " volumes " + clips + " needs; " + clips +
                            " clips from position " + std::to_string(volumeCount) + " on " + outcome);
}

void ReportMissingClips(const std::string& where, const char* clips, const std::vector<SoundManager::Clip>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            Log::Error("AUDIO", where + ": SoundManager." + clips + "[" + std::to_string(i) +
                                    "] has no clip; when it is chosen nothing plays");
}

}  // namespace

// Only reports: the lists stay as they are, and the play methods deal with the gaps themselves.
void SoundManager::OnCreate() { ReportBadData(); }

void SoundManager::OnFirstFrame() {
    // Until this runs, SoundController does not know this manager and sends it no requests.
    SoundController::Shared().SetSoundManager(this);
    AudioSource* back = AddNewAudioSource(Back, BackVolume, mixerMusic);
    back->loop = true;
    backSource = back;
    clickSource = AddNewAudioSource(Click, clickVolume, mixerEffects);
    StartRoutine(DelayPlayBack());
}

void SoundManager::OnFrame() {
    const float dt = Time::deltaTime();
    if (checkBackFadeInOut) {
        // PlayShowWindowComplete set this timer to 0. The volume is worked out from BackVolume
        // each time, not from the current volume, so frames do not compound: BackVolume 0.5 with a
        // curve value of 0.4 gives 0.2.
        timerBackFadeInOut += dt;
        // A curve without keys has nothing to say: the music keeps its volume rather than falling
        // silent for good.
        if (backSource && !BackFadeInOut.keys().empty())
            backSource->volume = BackVolume * BackFadeInOut.Evaluate(timerBackFadeInOut);
        // Checked after the volume is set, so the curve is read once at or past its end and the
        // music stays at that value.
        if (timerBackFadeInOut >= BackFadeInOut.Length()) checkBackFadeInOut = false;
    }
    // A timer stops falling once it is below zero: 0.01 less a frame of 0.016 gives -0.006 and
    // stays there. PlayImpact is held back only by values above zero, so the overshoot does not
    // matter.
    for (float* timer : {&timerDelayAfterPhPlayer, &timerDelayAfterPhSand, &timerDelayAfterPhWood})
        if (*timer >= 0) *timer -= dt;
}

void SoundManager::OnDisable() {
    // Hiding ends the routines that would free the effect sources, so they go now; a hidden
    // object is silent anyway. A destroyed object takes them along by itself.
    Scene* s = scene();
    if (!s || IsDestroyed()) return;
    // Spares just the two lasting sources; any other audio source on this object goes, whoever
    // added it.
    for (AudioSource* source : gameObject().GetComponents<AudioSource>())
        if (source != backSource.get() && source != clickSource.get()) s->Destroy(source);
}

void SoundManager::SetSoundEnable(bool sound_enable) {
    // Effect sources already playing are left alone and keep the mute state they were made with.
    if (backSource) backSource->mute = !sound_enable;
    if (clickSource) clickSource->mute = !sound_enable;
}

// The music waits BackDelay here too, as it does after the first frame.
void SoundManager::PlayBack() { StartRoutine(DelayPlayBack()); }

void SoundManager::PlayClick() {
    if (clickSource) clickSource->Play();
}

void SoundManager::PlaySeedOnGound() { PlayOneShot(SeedOnGound, SeedOnGoundVolume); }
void SoundManager::PlayGrowTree() { PlayOneShot(GrowTree, GrowTreeVolume); }
void SoundManager::PlayCollectLeaf() { PlayOneShot(CollectLeaf, CollectLeafVolume); }
void SoundManager::PlayBlockStone() { PlayOneShot(BlockStone, BlockStoneVolume); }
void SoundManager::PlayBlockSand() { PlayOneShot(BlockSand, BlockSandVolume); }
void SoundManager::PlayBlockWood() { PlayOneShot(BlockWood, BlockWoodVolume); }

void SoundManager::PlayShowWindowComplete() {
    PlayOneShot(ShowWindowComplete, ShowWindowCompleteVolume);
    // Starts the fade from the beginning even if one is running, and also when the clip above
    // could not play.
    checkBackFadeInOut = true;
    timerBackFadeInOut = 0;
}

void SoundManager::PlayWindowLeafs(int number) {
    // The number must fit both lists. With 5 clips and 3 volumes, numbers 3 and 4 play nothing,
    // unlike impact sounds, which fall back on a base volume of 1.
    if (number < 0 || std::size_t(number) >= WindowLeafs.size() || std::size_t(number) >= WindowLeafsVolume.size())
        return;
    PlayOneShot(WindowLeafs[std::size_t(number)], WindowLeafsVolume[std::size_t(number)]);
}

void SoundManager::PlayPhPlayer(float volume) {
    // Each category hands over its own timer by reference, so a player impact does not hold back
    // sand or wood.
    PlayImpact(PhPlayer, PhPlayerVolume, timerDelayAfterPhPlayer, DelayAfterPhPlayer, volume);
}
void SoundManager::PlayPhSand(float volume) {
    PlayImpact(PhSand, PhSandVolume, timerDelayAfterPhSand, DelayAfterPhSand, volume);
}
void SoundManager::PlayPhWood(float volume) {
    PlayImpact(PhWood, PhWoodVolume, timerDelayAfterPhWood, DelayAfterPhWood, volume);
}

void SoundManager::PlayImpact(const std::vector<Clip>& clips, const std::vector<float>& volumes, float& timer,
                              float delay, float volume) {
    // The pause is shared by all bodies of the category: an impact that comes during it is
    // dropped, not queued.
    if (timer > 0) return;
    // Has to come before the random pick, which would index an empty list. The timer is left as it
    // was.
    if (clips.empty()) return;
    const auto i = std::size_t(Random::Range(0, int(clips.size())));
    // A clip beyond a too-short volume list (reported at creation) is heard at full base volume.
    const float base = i < volumes.size() ? volumes[i] : 1.0f;
    // The listed volume is scaled by the loudness of the impact: 0.8 with a factor of 0.5 plays at
    // 0.4.
    PlayOneShot(clips[i], base * volume);
    // The pause begins even when the chosen position has no clip and nothing was heard.
    timer = delay;
}

void SoundManager::PlayOneShot(const Clip& clip, float volume) {
    // A hidden manager could neither play the source nor run the routine that frees it.
    if (!clip || !isActiveAndEnabled()) return;
    AudioSource* source = AddNewAudioSource(clip, volume, mixerEffects);
    source->Play();
    // The wait equals the clip's length, so the source lasts for one playing and such sources do
    // not pile up on the object.
    StartRoutine(DestroySourceIEnumerator(source, clip->lengthSeconds()));
}

AudioSource* SoundManager::AddNewAudioSource(const Clip& clip, float volume, const Group& audioMixer) {
    // Set up before it is attached: attaching runs its enable hook, which would start a source
    // that plays by itself.
    auto source = std::make_unique<AudioSource>();
    source->outputAudioMixerGroup = audioMixer;
    source->playOnAwake = false;
    source->clip = clip;
    source->reverbZoneMix = 0;
    source->volume = volume;
    // A source made while sound is off still runs, silently, and is freed in the usual way.
    source->mute = !SoundController::Shared().GetSoundEnable();
    // The object owns the source from here on; the caller gets a plain pointer that does not keep
    // it alive.
    return static_cast<AudioSource*>(gameObject().AddComponent(std::move(source)));
}

Routine SoundManager::DelayPlayBack() {
    co_await Wait::Seconds(BackDelay);
    // Looked at again after the wait, since the source may have gone in the meantime.
    if (backSource) backSource->Play();
}

// Takes a Ref, not a plain pointer, because the source can be destroyed during the wait; there is
// then nothing left to free.
Routine SoundManager::DestroySourceIEnumerator(Ref<AudioSource> audioSource, double delay) {
    co_await Wait::Seconds(delay);
    if (AudioSource* source = audioSource.get()) scene()->Destroy(source);
}

void SoundManager::ReportBadData() const {
    const std::string where = gameObject().Path();
    ReportShortVolumes(where, "WindowLeafs", WindowLeafs.size(), "WindowLeafsVolume", WindowLeafsVolume.size(),
                       "play nothing");
    // The outcome texts describe what PlayWindowLeafs and PlayImpact do with a short volume list,
    // so they must change along with those methods.
    const char* impactOutcome = "play at base volume 1";
    ReportShortVolumes(where, "PhPlayer", PhPlayer.size(), "PhPlayerVolume", PhPlayerVolume.size(), impactOutcome);
    ReportShortVolumes(where, "PhSand", PhSand.size(), "PhSandVolume", PhSandVolume.size(), impactOutcome);
    ReportShortVolumes(where, "PhWood", PhWood.size(), "PhWoodVolume", PhWoodVolume.size(), impactOutcome);
    ReportMissingClips(where, "WindowLeafs", WindowLeafs);
    ReportMissingClips(where, "PhPlayer", PhPlayer);
    ReportMissingClips(where, "PhSand", PhSand);
    ReportMissingClips(where, "PhWood", PhWood);
    if (BackFadeInOut.keys().empty())
        Log::Error("AUDIO", where + ": SoundManager.BackFadeInOut has no keys; the music keeps its volume "
                                    "when the level-complete window opens");
}

// Reaches only operations without an argument; PlayWindowLeafs and the impact sounds need a value
// and give false here.
bool SoundManager::Call(std::string_view operation) {
    if (operation == "PlayBack") PlayBack();
    else if (operation == "PlayClick") PlayClick();
    else if (operation == "PlaySeedOnGound") PlaySeedOnGound();
    else if (operation == "PlayGrowTree") PlayGrowTree();
    else if (operation == "PlayCollectLeaf") PlayCollectLeaf();
    else if (operation == "PlayShowWindowComplete") PlayShowWindowComplete();
    else if (operation == "PlayBlockStone") PlayBlockStone();
    else if (operation == "PlayBlockSand") PlayBlockSand();
    else if (operation == "PlayBlockWood") PlayBlockWood();
    else return false;
    return true;
}

void SoundManager::Fields(FieldVisitor& v) {
    v("mixerMusic", mixerMusic);
    v("mixerEffects", mixerEffects);
    v("Back", Back);
    v("BackVolume", BackVolume);
    v("BackDelay", BackDelay);
    v("BackFadeInOut", BackFadeInOut);
    v("Click", Click);
    v("clickVolume", clickVolume);
    v("SeedOnGound", SeedOnGound);
    v("SeedOnGoundVolume", SeedOnGoundVolume);
    v("GrowTree", GrowTree);
    v("GrowTreeVolume", GrowTreeVolume);
    v("CollectLeaf", CollectLeaf);
    v("CollectLeafVolume", CollectLeafVolume);
    v("ShowWindowComplete", ShowWindowComplete);
    v("ShowWindowCompleteVolume", ShowWindowCompleteVolume);
    v("WindowLeafs", WindowLeafs);
    v("WindowLeafsVolume", WindowLeafsVolume);
    v("BlockStone", BlockStone);
    v("BlockStoneVolume", BlockStoneVolume);
    v("BlockSand", BlockSand);
    v("BlockSandVolume", BlockSandVolume);
    v("BlockWood", BlockWood);
    v("BlockWoodVolume", BlockWoodVolume);
    v("PhPlayer", PhPlayer);
    v("PhPlayerVolume", PhPlayerVolume);
    v("DelayAfterPhPlayer", DelayAfterPhPlayer);
    v("PhSand", PhSand);
    v("PhSandVolume", PhSandVolume);
    v("DelayAfterPhSand", DelayAfterPhSand);
    v("PhWood", PhWood);
    v("PhWoodVolume", PhWoodVolume);
    v("DelayAfterPhWood", DelayAfterPhWood);
    // From here on the fields are running state, not settings: the two lasting sources, the fade
    // and the pause timers.
    v("backSource", backSource);
    v("clickSource", clickSource);
    v("checkBackFadeInOut", checkBackFadeInOut);
    v("timerBackFadeInOut", timerBackFadeInOut);
    v("timerDelayAfterPhPlayer", timerDelayAfterPhPlayer);
    v("timerDelayAfterPhSand", timerDelayAfterPhSand);
    v("timerDelayAfterPhWood", timerDelayAfterPhWood);
}

}  // namespace grove
