// The music: a menu theme and two loops for each scenario, each with its own tempo, key and
// band. Every track is a loop of 4-bar phrases: a groove, a tune, an answer, the tune again.

#include "Clip.h"
#include "Instruments.h"
#include "Song.h"

namespace audiogen {

namespace {

// The level `normalise` aims for, shared by the tracks so that one does not sound louder than the
// next.
constexpr float kMusicDb = -18.0f;
// Vorbis variable bitrate quality, on the encoder's scale from -0.1 to 1.0.
constexpr float kMusicQuality = 0.25f;

// Scales as semitones above the key note.
const std::vector<int> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
// The third, sixth and seventh lie a semitone below those of the major scale.
const std::vector<int> kMinorScale = {0, 2, 3, 5, 7, 8, 10};
// Minor with a raised sixth, 9 instead of 8. In E that is C sharp, the third of the A7 chord in
// `suburbio`, where plain minor would clash.
const std::vector<int> kDorianScale = {0, 2, 3, 5, 7, 9, 10};
// Major with a lowered seventh, 10 instead of 11. In D that is C, the root of the second chord in
// `campinho2`.
const std::vector<int> kMixolydianScale = {0, 2, 4, 5, 7, 9, 10};
// The major scale without its fourth and seventh, so no two neighbouring notes are a semitone
// apart.
const std::vector<int> kMajorPentatonic = {0, 2, 4, 7, 9};
// The minor scale without its second and sixth, to the same effect.
const std::vector<int> kMinorPentatonic = {0, 3, 5, 7, 10};

using Chords = std::vector<std::vector<int>>;

// Spreads the notes struck together, as a strum across strings, `spreadSteps` apart.
std::vector<Note> strummed(std::vector<Note> notes, float spreadSteps) {
    // No note is expected at step -1, so the first one starts a group at index 0.
    float lastStep = -1.0f;
    int index = 0;
    for (Note& note : notes) {
        // Only neighbours in the list with exactly the same step form a group, so the notes of a
        // chord have to arrive side by side. Their order in the list is the order in which the
        // strings sound.
        index = note.step == lastStep ? index + 1 : 0;
        // Taken before the shift below, or the next note of the chord would no longer match. With
        // a spread of 0.08, three notes on step 4 end up at 4, 4.08 and 4.16.
        lastStep = note.step;
        note.step += spreadSteps * static_cast<float>(index);
    }
    return notes;
}

// Chords repeated to cover every bar of the song.
Chords cycle(const Chords& progression, int bars) {
    Chords all;
    for (int bar = 0; bar < bars; ++bar) {
        // Wraps round when the progression is shorter than the song: with 8 chords, bar 19 gets
        // chord 19 % 8 = 3. The progression must hold at least one chord, as its size is the
        // divisor.
        all.push_back(progression[static_cast<size_t>(bar) % progression.size()]);
    }
    return all;
}

// The same chords a number of semitones higher.
Chords transposed(Chords chords, int semitones) {
    // The argument is a copy, so the caller's progression keeps its pitch for the other parts.
    for (auto& notes : chords) {
        for (int& midi : notes) {
            midi += semitones;
        }
    }
    return chords;
}

// A triangle: a bright ring, muted or left open.
Samples triangleHit(bool open) {
    constexpr float kTriangleHz = 1870.0f;
    // Ratios that are not whole numbers keep the partials from fusing into one clear pitch, as in
    // struck metal. The highest partial is 1870 x 5.4, about 10.1 kHz.
    constexpr float kRatios[] = {1.0f, 2.76f, 5.4f};
    const float ring = open ? 0.25f : 0.03f;
    // Five ring times, 0.15 s muted and 1.25 s open, to give the fade room before the buffer ends.
    Samples out(static_cast<size_t>(toSamples(ring * 5.0f)), 0.0f);
    Oscillator partials[3];
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float value = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // Each partial needs its own oscillator, since the phase is carried from one sample to
            // the next. The weights are 1, 1/2 and 1/3, so the higher partials colour the sound
            // without covering the lowest.
            value += partials[k].sine(kTriangleHz * kRatios[k]) / static_cast<float>(k + 1);
        }
        out[i] = value * decay(t, ring);
    }
    return out;
}

// Gives a rendered track the settings that later stages read. `loudnessDb` is a target here, not a
// measurement, and no sample is changed: `normalise` does the scaling and `writeOgg` hands
// `quality` to the encoder.
Clip finished(Clip clip) {
    clip.loudnessDb = kMusicDb;
    clip.quality = kMusicQuality;
    return clip;
}

// The menu: a bright, quick pop theme in D major.
Clip menu() {
    // At 124 beats a minute and four beats a bar, the loop lasts 24 x 4 x 60 / 124, about 46.5 s.
    // Bars are counted from 0.
    constexpr int kBars = 24;
    Song song(124.0f, kBars, 0.0f);
    // Roots D, A, B and G. The four chords go round six times in 24 bars, so moving a part by a
    // multiple of four bars lands it on the same harmony.
    const Chords chords =
        cycle({chord(62, kMajor), chord(57, kMajor), chord(59, kMinor), chord(55, kMajor)}, kBars);
    // Drum hits are rendered once and the buffer is reused for each strike. Pitched parts pass a
    // function instead, because pitch and length change from note to note.
    const Samples kick = kickDrum(150.0f, 50.0f, 0.12f, 0.6f);
    const Samples clap = handClap(0.06f, 2);
    const Samples hat = hiHat(0.03f, 3);
    const Samples openHat = hiHat(0.15f, 4);
    // One character is a sixteenth of a bar, so this strikes on each of the four beats. The two
    // numbers after the sample are the first bar and the bar to stop before.
    song.pattern("X...x...X...x...", kick, 2, 20, 0.8f, 0.0f, 0.0f);
    song.pattern("....X.......X...", clap, 4, 20, 0.35f, 0.1f, 0.3f);
    song.pattern("..x...x...x...x.", hat, 2, 24, 0.25f, -0.3f, 0.0f);
    song.pattern("..............x.", openHat, 4, 20, 0.2f, 0.3f, 0.0f);
    // Runs only under the answer, bars 12 to 15, to set it apart from the tune on either side.
    song.pattern("xoxoxoxoxoxoxoxo", hat, 12, 16, 0.12f, 0.4f, 0.0f);

    auto bassVoice = [](float hz, float s) { return synthBass(hz, s, 300.0f, 900.0f, 1.0f); };
    // Eight strikes a bar against four entries in the list, so the list goes round twice in each
    // bar.
    song.play(bassLine(chords, "x.x.x.x.x.x.x.x.", {0, 0, 100, 0}, 4, 20, -2), bassVoice, 0.5f,
              0.0f, 0.0f);
    // The fixed seed makes a note of a given pitch and length come out the same on each run.
    auto pluckVoice = [](float hz, float s) { return pluck(hz, s, 0.6f, 5); };
    // Goes on to bar 24 while kick, clap and bass stop at 20, so the last four bars thin out
    // towards the sparse opening.
    song.play(strummed(comp(chords, "x..x..x...x..x..", 4, 24, 0.7f), 0.08f), pluckVoice, 0.22f,
              -0.35f, 0.3f);
    auto padVoice = [](float hz, float s) { return pad(hz, s, 1500.0f); };
    // Dashes hold the struck note, so each chord lasts its whole bar.
    song.play(comp(chords, "x---------------", 0, kBars, 0.6f), padVoice, 0.12f, 0.2f, 0.5f);
    auto bellVoice = [](float hz, float s) { return bell(hz, s); };
    // The same arpeggio opens the loop in bars 0 to 3 and closes it in bars 20 to 23, so the music
    // matches on both sides of the join. Change the two calls together.
    song.play(bassLine(chords, "x.x.x.x.x.x.x.x.", {0, 1, 2, 100, 2, 1, 0, 1}, 0, 4, 1), bellVoice,
              0.12f, 0.3f, 0.4f, 0.3f);
    song.play(bassLine(chords, "x.x.x.x.x.x.x.x.", {0, 1, 2, 100, 2, 1, 0, 1}, 20, 24, 1),
              bellVoice, 0.12f, 0.3f, 0.4f, 0.3f);

    // Thirty-two characters make a rhythm of two bars. The notes are chosen against the chords
    // from bar 4 on, which is why the copies below may only move by whole rounds of the
    // progression.
    const auto tune =
        melody(chords, "x.x.x..x--x.x...x..x..x.x---....", 4, 4, 62, kMajorScale, 69, 86, 11);
    const auto answer =
        melody(chords, "x--.x-x.x--.x...x.x.x.x.x---....", 12, 4, 62, kMajorPentatonic, 69, 88, 12);
    auto leadVoice = [](float hz, float s) { return lead(hz, s, 2200.0f, 12.0f); };
    // The tune sounds at bars 4, 8 and 16, and the answer takes 12. Shifts of 4 and 12 are whole
    // rounds of the four chords; a shift of 2 would set the tune against the wrong harmony.
    song.play(joined({tune, shifted(tune, 4), shifted(tune, 12)}), leadVoice, 0.28f, 0.0f, 0.3f,
              0.2f);
    song.play(answer, bellVoice, 0.3f, 0.1f, 0.4f, 0.25f);
    return finished(song.finish("MusicaMenu", 0.75f, 1.5f, 3.0f, 0.3f));
}

// Campinho: a samba in G with surdo, tamborim and ganzá, cavaquinho strums and a plucked tune.
Clip campinho() {
    constexpr int kBars = 20;
    Song song(100.0f, kBars, 0.06f);
    // Eight chords over 20 bars make two and a half rounds. The song therefore stops on D7, which
    // pulls back to the G of bar 0 when it loops.
    const Chords chords =
        cycle({chord(55, kMajor), chord(52, kDominant7), chord(57, kMinor7), chord(50, kDominant7),
               chord(55, kMajor), chord(55, kDominant7), chord(60, kMajor), chord(50, kDominant7)},
              kBars);
    const Samples surdoOpen = surdo(62.0f, 0.35f, false);
    const Samples surdoMuted = surdo(75.0f, 0.35f, true);
    const Samples tam = tamborim(780.0f, 21);
    const Samples ganza = shaker(0.05f, 5000.0f, 22);
    const Samples rim = rimClick(1700.0f);
    song.pattern("o.......o.......", surdoMuted, 0, kBars, 0.5f, -0.1f, 0.1f);
    // The lower, open drum answers the muted one on beats two and four, which gives the samba its
    // pulse.
    song.pattern("....X.......X...", surdoOpen, 0, kBars, 0.75f, 0.1f, 0.1f);
    song.pattern("XoxoXoxoXoxoXoxo", ganza, 0, kBars, 0.2f, 0.35f, 0.1f);
    // A figure of two bars. Bars 4 to 19 hold it eight times, so it is not cut off at the join.
    song.pattern("x.xx.x.x.xx.x.x.x.xx.x.x.x.xx.x.", tam, 4, kBars, 0.22f, -0.45f, 0.2f);
    song.pattern("...x..x....x..x.", rim, 0, 4, 0.15f, 0.45f, 0.2f);

    auto bassVoice = [](float hz, float s) { return pluck(hz, s, 0.25f, 23); };
    // Six strikes in the bar and six entries in the list, one for each. Change both together to
    // keep the line tied to the beat.
    song.play(bassLine(chords, "x...x.x.x...x.x.", {0, 2, 1, 0, 2, 100}, 0, kBars, -1), bassVoice,
              0.6f, 0.0f, 0.1f);
    auto cavaquinho = [](float hz, float s) { return pluck(hz, s, 0.8f, 24); };
    // An octave up, clear of the plucked bass. `strummed` has to come after `comp`, while the
    // notes of each chord still share a step.
    song.play(strummed(comp(transposed(chords, 12), "x.xx.x.x.xx.x.x.", 0, kBars, 0.6f), 0.06f),
              cavaquinho, 0.2f, 0.4f, 0.25f);
    const auto tune =
        melody(chords, "x.x.x..x.x..x---x.x.x.x.x..x----", 4, 4, 67, kMajorScale, 67, 86, 31);
    const auto answer =
        melody(chords, "..x.x.x.x.x.x---..x.x.x.xx.x----", 8, 4, 67, kMajorScale, 69, 88, 32);
    auto guitar = [](float hz, float s) { return pluck(hz, s, 0.7f, 25); };
    // The progression is eight bars long, so the tune returns after eight bars and not four. It is
    // written over G, G7, C and D7; at bar 8 it would meet G, E7, A minor 7 and D7.
    song.play(joined({tune, answer, shifted(tune, 8)}), guitar, 0.38f, -0.15f, 0.3f, 0.1f);
    return finished(song.finish("MusicaCampinho", 0.6f, 1.2f, 0.0f, 0.0f));
}

// Campinho 2: a baião in D mixolydian: zabumba, triangle and an accordion-like reed.
Clip campinho2() {
    constexpr int kBars = 16;
    Song song(96.0f, kBars, 0.0f);
    const Chords chords =
        cycle({chord(50, kDominant7), chord(48, kMajor), chord(55, kMajor), chord(50, kDominant7)},
              kBars);
    const Samples zabumba = kickDrum(110.0f, 55.0f, 0.16f, 0.3f);
    const Samples bacalhau = rimClick(1400.0f);
    song.pattern("X..x....X..x....", zabumba, 0, kBars, 0.85f, 0.0f, 0.1f);
    song.pattern("....x.......x..x", bacalhau, 0, kBars, 0.2f, 0.2f, 0.2f);
    song.pattern("o.o.x.o.o.o.x.o.", triangleHit(false), 0, kBars, 0.18f, -0.4f, 0.15f);
    // Falls on steps 4 and 12, where the muted triangle strikes too, so the long ring is laid over
    // a steady pulse.
    song.pattern("....x.......x...", triangleHit(true), 0, kBars, 0.14f, -0.4f, 0.15f);

    auto bassVoice = [](float hz, float s) { return pluck(hz, s, 0.3f, 41); };
    song.play(bassLine(chords, "x..x....x..x....", {0, 2, 100, 2}, 0, kBars, -1), bassVoice, 0.6f,
              0.0f, 0.1f);
    // One voice serves both chords and tune. The chords are played far lower, 0.08 against 0.3,
    // because several of their notes sound at once and must stay behind the tune.
    auto reed = [](float hz, float s) { return lead(hz, s, 1800.0f, 9.0f); };
    song.play(comp(chords, "..x-..x-..x-..x-", 0, kBars, 0.5f), reed, 0.08f, 0.35f, 0.3f);
    const auto tune =
        melody(chords, "x.x.x.x-x.x.x---x.x.x.x-x.x.x---", 4, 4, 62, kMixolydianScale, 66, 84, 42);
    const auto answer =
        melody(chords, "x-x-x-x-x.x.x---x-x-x.x.x.x.x---", 8, 4, 62, kMixolydianScale, 62, 81, 43);
    song.play(joined({tune, answer, shifted(tune, 8)}), reed, 0.3f, -0.1f, 0.35f);
    auto guitar = [](float hz, float s) { return pluck(hz, s, 0.6f, 44); };
    // Covers only the four bars before the tune enters.
    song.play(strummed(comp(chords, "x..x..x.x..x..x.", 0, 4, 0.5f), 0.06f), guitar, 0.18f, 0.3f,
              0.2f);
    return finished(song.finish("MusicaCampinho2", 0.65f, 1.2f, 0.0f, 0.0f));
}

// Praia: a laid-back marimba tune in F over congas and a soft, round bass.
Clip praia() {
    constexpr int kBars = 16;
    Song song(88.0f, kBars, 0.12f);
    // F major 7, D minor 7, G minor 7 and C7 all lie within the F major scale, so the tune can
    // keep to one scale throughout.
    const Chords chords = cycle(
        {chord(65, kMajor7), chord(62, kMinor7), chord(67, kMinor7), chord(60, kDominant7)}, kBars);
    song.pattern("X.......x.x.....", kickDrum(120.0f, 48.0f, 0.14f, 0.2f), 0, kBars, 0.7f, 0.0f,
                 0.0f);
    song.pattern("....x.......x...", rimClick(1500.0f), 0, kBars, 0.18f, 0.2f, 0.3f);
    song.pattern("x.x.x.x.x.x.x.x.", shaker(0.07f, 4000.0f, 51), 0, kBars, 0.14f, 0.4f, 0.1f);
    song.pattern("..x.x..x..x.xx..", conga(330.0f, 0.12f), 0, kBars, 0.3f, -0.4f, 0.2f);
    song.pattern("x.........x.....", conga(220.0f, 0.18f), 0, kBars, 0.3f, -0.3f, 0.2f);

    auto bassVoice = [](float hz, float s) { return subBass(hz, s); };
    song.play(bassLine(chords, "x-----x-x---x-..", {0, 0, 2, 1}, 0, kBars, -2), bassVoice, 0.45f,
              0.0f, 0.0f);
    auto marimbaVoice = [](float hz, float s) { return marimba(hz, s); };
    song.play(comp(chords, "..x...x...x...x.", 0, kBars, 0.5f), marimbaVoice, 0.13f, 0.3f, 0.3f);
    const auto tune =
        melody(chords, "x.x.x...x.x.x...x.x.xx.xx.x.....", 4, 4, 65, kMajorPentatonic, 69, 89, 52);
    const auto answer =
        melody(chords, "x..x..x.x...x...x..x..x.x.x.....", 8, 4, 65, kMajorScale, 67, 86, 53);
    // Bars 0 to 3 are left to the groove; tune, answer and tune then fill 4 to 15, right up to the
    // join.
    song.play(joined({tune, answer, shifted(tune, 8)}), marimbaVoice, 0.4f, -0.1f, 0.35f, 0.15f);
    auto padVoice = [](float hz, float s) { return pad(hz, s, 900.0f); };
    song.play(comp(chords, "x---------------", 0, kBars, 0.5f), padVoice, 0.08f, 0.0f, 0.5f);
    return finished(song.finish("MusicaPraia", 0.7f, 1.3f, 6.0f, 0.3f));
}

// Praia 2: a calypso in B flat, a steel pan over bass and light drums.
Clip praia2() {
    constexpr int kBars = 20;
    Song song(112.0f, kBars, 0.0f);
    const Chords chords =
        cycle({chord(58, kMajor), chord(63, kMajor), chord(65, kDominant7), chord(58, kMajor),
               chord(67, kMinor), chord(63, kMajor), chord(65, kDominant7), chord(58, kMajor)},
              kBars);
    song.pattern("X...x...X...x...", kickDrum(130.0f, 50.0f, 0.1f, 0.3f), 0, kBars, 0.65f, 0.0f,
                 0.0f);
    song.pattern("...x..x....x..x.", snareDrum(220.0f, 0.06f, 3000.0f, 61), 4, kBars, 0.18f, 0.15f,
                 0.2f);
    song.pattern("x.x.x.x.x.x.x.x.", cowbell(800.0f), 0, kBars, 0.07f, 0.45f, 0.2f);
    song.pattern("xoxoxoxoxoxoxoxo", shaker(0.05f, 6000.0f, 62), 0, kBars, 0.1f, -0.4f, 0.0f);
    auto bassVoice = [](float hz, float s) { return synthBass(hz, s, 250.0f, 500.0f, 0.8f); };
    song.play(bassLine(chords, "x..x..x.x..x..x.", {0, 2, 100, 0, 2, 1}, 0, kBars, -2), bassVoice,
              0.5f, 0.0f, 0.0f);
    auto panVoice = [](float hz, float s) { return steelPan(hz, s); };
    song.play(comp(chords, "..x-..x-..x-..x-", 0, kBars, 0.45f), panVoice, 0.1f, 0.35f, 0.3f);
    // Eight bars long, so it meets all eight chords once, starting from the fifth, and needs no
    // shifted copy. The answer follows directly at bar 12.
    const auto tune =
        melody(chords, "x.xx.x.x.xx.x.x.x.xx.x.xx---....", 4, 8, 58, kMajorScale, 65, 86, 63);
    const auto answer =
        melody(chords, "x-.x-.x.x-.x-.x.x-.x-.x.x---....", 12, 4, 58, kMajorPentatonic, 65, 84, 64);
    song.play(joined({tune, answer}), panVoice, 0.4f, -0.1f, 0.35f, 0.15f);
    return finished(song.finish("MusicaPraia2", 0.7f, 1.2f, 0.0f, 0.0f));
}

// Suburbio: a funk vamp in E dorian, slap-style bass, tight drums, clavinet and horns.
Clip suburbio() {
    constexpr int kBars = 20;
    Song song(102.0f, kBars, 0.08f);
    const Chords chords = cycle(
        {chord(52, kMinor7), chord(52, kMinor7), chord(57, kDominant7), chord(57, kDominant7)},
        kBars);
    const Samples kick = kickDrum(140.0f, 48.0f, 0.1f, 0.8f);
    const Samples snare = snareDrum(190.0f, 0.09f, 3500.0f, 71);
    song.pattern("X..x..x...X..x..", kick, 0, kBars, 0.8f, 0.0f, 0.0f);
    // The four snare calls tile the song: bars 0 to 6, a fill in 7, bars 8 to 18 and a busier fill
    // in 19. If one boundary moves, its neighbour must move with it, or a bar is doubled or left
    // empty.
    song.pattern("....X..o.o..X..o", snare, 0, 7, 0.45f, 0.05f, 0.15f);
    song.pattern("....X..o.o..XoXX", snare, 7, 8, 0.45f, 0.05f, 0.15f);
    song.pattern("....X..o.o..X..o", snare, 8, 19, 0.45f, 0.05f, 0.15f);
    song.pattern("....X..o.oXoXXXX", snare, 19, 20, 0.45f, 0.05f, 0.15f);
    song.pattern("xoxoxoxoxoxoxoxo", hiHat(0.03f, 72), 0, kBars, 0.18f, 0.35f, 0.0f);
    song.pattern("..............x.", hiHat(0.18f, 73), 0, kBars, 0.12f, 0.35f, 0.0f);

    auto bassVoice = [](float hz, float s) { return synthBass(hz, s, 200.0f, 2500.0f, 2.5f); };
    // The entry 3 works with these seventh chords, which have four notes; a plain triad has no
    // fourth note to pick.
    song.play(bassLine(chords, "x..x.xx...x.x.x.", {0, 100, 0, 2, 100, 3}, 0, kBars, -1), bassVoice,
              0.5f, 0.0f, 0.0f);
    auto clav = [](float hz, float s) { return clavinet(hz, s); };
    song.play(comp(chords, "..x.x..x..x.x..x", 0, kBars, 0.6f), clav, 0.12f, -0.35f, 0.15f);
    auto horns = [](float hz, float s) { return brass(hz, s); };
    // Roots 12 semitones above the main progression: 52 becomes 64 and 57 becomes 69.
    const Chords stabs = cycle(
        {chord(64, kMinor7), chord(64, kMinor7), chord(69, kDominant7), chord(69, kDominant7)},
        kBars);
    // Fills bars 8 to 11, the gap between tune and answer, so the horns' chords do not compete
    // with their own melody.
    song.play(comp(stabs, "x-.x--..........", 8, 12, 0.7f), horns, 0.1f, 0.3f, 0.3f);
    const auto tune =
        melody(chords, "x.x..x.x-.x.....x.x..x.x.xx.x...", 4, 4, 52, kDorianScale, 64, 83, 74);
    const auto answer =
        melody(chords, "....x.x.x..x.x.x....x.x.x-x-x---", 12, 4, 52, kMinorPentatonic, 64, 83, 75);
    song.play(joined({tune, answer}), horns, 0.3f, -0.05f, 0.25f, 0.1f);
    return finished(song.finish("MusicaSuburbio", 0.55f, 1.0f, 0.0f, 0.0f));
}

// Suburbio 2: a slower, deeper groove in A minor with electric piano and a sub bass.
Clip suburbio2() {
    constexpr int kBars = 16;
    Song song(94.0f, kBars, 0.14f);
    const Chords chords = cycle(
        {chord(57, kMinor9), chord(62, kDominant7), chord(57, kMinor9), chord(64, kDominant7)},
        kBars);
    song.pattern("X.....x...X.x...", kickDrum(130.0f, 45.0f, 0.13f, 0.5f), 0, kBars, 0.85f, 0.0f,
                 0.0f);
    song.pattern("....X.......X...", snareDrum(180.0f, 0.12f, 2800.0f, 81), 0, kBars, 0.45f, 0.0f,
                 0.25f);
    song.pattern("x.x.x.x.x.x.x.xo", hiHat(0.04f, 82), 0, kBars, 0.16f, -0.3f, 0.0f);
    // A shorter snare with its own seed for the soft taps on steps 6 and 13, between the main
    // strokes on 4 and 12.
    song.pattern("......o......o..", snareDrum(180.0f, 0.05f, 2800.0f, 83), 0, kBars, 0.3f, 0.1f,
                 0.0f);
    auto bassVoice = [](float hz, float s) { return subBass(hz, s); };
    song.play(bassLine(chords, "x-----x-..x-x-..", {0, 0, 2, 100}, 0, kBars, -2), bassVoice, 0.5f,
              0.0f, 0.0f);
    auto piano = [](float hz, float s) { return electricPiano(hz, s); };
    song.play(comp(chords, "x-------..x-----", 0, kBars, 0.55f), piano, 0.1f, 0.25f, 0.35f);
    const auto tune =
        melody(chords, "x.x.x--.x.x-x---x..x.x.x-.x.....", 4, 4, 57, kMinorScale, 69, 88, 84);
    const auto answer =
        melody(chords, "..x.x.x.x---x.x...x.x.x.x.x-----", 8, 4, 57, kMinorPentatonic, 69, 88, 85);
    song.play(joined({tune, answer, shifted(tune, 8)}), piano, 0.3f, -0.2f, 0.35f, 0.2f);
    return finished(song.finish("MusicaSuburbio2", 0.7f, 1.2f, 3.0f, 0.3f));
}

// Cidade: electro in D minor, four on the floor, an echoing arpeggio and a wide pad.
Clip cidade() {
    constexpr int kBars = 24;
    Song song(122.0f, kBars, 0.0f);
    const Chords chords =
        cycle({chord(62, kMinor), chord(58, kMajor), chord(65, kMajor), chord(60, kMajor)}, kBars);
    // Stops at bar 20 while clap and hat go on, so its return at bar 0 marks the start of the
    // loop.
    song.pattern("X...X...X...X...", kickDrum(160.0f, 45.0f, 0.12f, 0.7f), 0, 20, 0.85f, 0.0f,
                 0.0f);
    song.pattern("....X.......X...", handClap(0.08f, 91), 4, 24, 0.35f, 0.0f, 0.35f);
    song.pattern("..x...x...x...x.", hiHat(0.08f, 92), 0, 24, 0.2f, 0.3f, 0.0f);
    song.pattern("xxxxxxxxxxxxxxxx", hiHat(0.02f, 93), 8, 20, 0.08f, -0.35f, 0.0f);
    auto bassVoice = [](float hz, float s) { return synthBass(hz, s, 180.0f, 800.0f, 1.2f); };
    // Struck on steps 2, 6, 10 and 14, halfway between the kicks, so the two low sounds do not hit
    // together. The single entry repeats the same chord note.
    song.play(bassLine(chords, "..x-..x-..x-..x-", {0}, 0, kBars, -2), bassVoice, 0.5f, 0.0f, 0.0f);
    auto arp = [](float hz, float s) { return lead(hz, s, 1400.0f, 0.0f); };
    song.play(bassLine(chords, "x.x.x.x.x.x.x.x.", {0, 1, 2, 100, 2, 1, 100, 2}, 0, kBars, 0), arp,
              0.14f, -0.2f, 0.2f, 0.5f);
    auto padVoice = [](float hz, float s) { return pad(hz, s, 1800.0f); };
    song.play(comp(chords, "x---------------", 0, kBars, 0.6f), padVoice, 0.1f, 0.0f, 0.5f);
    const auto tune =
        melody(chords, "x---x.x.x---....x---x.x.x-x-x---", 8, 4, 62, kMinorScale, 69, 86, 94);
    const auto answer =
        melody(chords, "x.x.x.x-x---x---x.x.x.x-x-------", 12, 4, 62, kMinorScale, 69, 89, 95);
    auto leadVoice = [](float hz, float s) { return lead(hz, s, 2600.0f, 15.0f); };
    // The lead waits until bar 8 and ends at bar 20 together with the kick, leaving the last four
    // bars open.
    song.play(joined({tune, answer, shifted(tune, 8)}), leadVoice, 0.25f, 0.1f, 0.35f, 0.3f);
    return finished(song.finish("MusicaCidade", 0.8f, 1.4f, 3.0f, 0.35f));
}

// Cidade 2: a night drive in C minor: big gated snare, running bass, a singing lead.
Clip cidade2() {
    constexpr int kBars = 20;
    Song song(108.0f, kBars, 0.0f);
    const Chords chords =
        cycle({chord(60, kMinor), chord(56, kMajor), chord(63, kMajor), chord(58, kMajor)}, kBars);
    song.pattern("X.......X.x.....", kickDrum(140.0f, 45.0f, 0.14f, 0.6f), 0, kBars, 0.85f, 0.0f,
                 0.0f);
    song.pattern("....X.......X...", snareDrum(200.0f, 0.14f, 2500.0f, 101), 0, kBars, 0.45f, 0.0f,
                 0.6f);
    song.pattern("x.x.x.x.x.x.x.x.", hiHat(0.04f, 102), 0, kBars, 0.14f, 0.3f, 0.0f);
    auto bassVoice = [](float hz, float s) { return synthBass(hz, s, 220.0f, 1200.0f, 1.4f); };
    song.play(bassLine(chords, "x.x.x.x.x.x.x.x.", {0, 0, 100, 0}, 0, kBars, -2), bassVoice, 0.45f,
              0.0f, 0.0f);
    auto padVoice = [](float hz, float s) { return pad(hz, s, 1300.0f); };
    song.play(comp(chords, "x---------------", 0, kBars, 0.6f), padVoice, 0.13f, 0.0f, 0.5f);
    auto bellVoice = [](float hz, float s) { return bell(hz, s); };
    // Five uneven strikes for five entries, so the figure fits one bar exactly.
    song.play(bassLine(chords, "x..x..x...x..x..", {0, 2, 1, 100, 2}, 0, kBars, 1), bellVoice,
              0.08f, 0.4f, 0.4f, 0.4f);
    const auto tune =
        melody(chords, "x-----x-x---x---x-x-x-x-x-------", 4, 4, 60, kMinorScale, 67, 84, 104);
    const auto answer =
        melody(chords, "x-x-x-x-x---x---x-x-x-x-x---x---", 8, 4, 60, kMinorPentatonic, 67, 87, 105);
    auto leadVoice = [](float hz, float s) { return lead(hz, s, 2000.0f, 20.0f); };
    // A shift of 8 is two rounds of the four chords. Bars 16 to 19 stay without a lead before the
    // loop starts again.
    song.play(joined({tune, answer, shifted(tune, 8)}), leadVoice, 0.26f, 0.0f, 0.4f, 0.35f);
    return finished(song.finish("MusicaCidade2", 0.8f, 1.4f, 6.0f, 0.3f));
}

} // namespace

// A track has to be listed here to be produced. The track functions take no arguments and share
// only constant tables, so none depends on another having run. Those tables are filled at program
// start, so this must not be called from another file's static initialiser.
std::vector<Clip> makeMusic() {
    return makeEach(
        {menu, campinho, campinho2, praia, praia2, suburbio, suburbio2, cidade, cidade2});
}

} // namespace audiogen
