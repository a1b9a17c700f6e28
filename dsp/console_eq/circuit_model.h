// The console's passive networks: ten knob positions and the component set become the
// frequency, gain and Q of every band. Single precision throughout, as the engine stores it.
#pragma once

namespace orvt::lx::console_eq {

// Frequency pot law (reverse cube): 1 below position 0, 0 above 1.
float bend_freq_pot(float p);
// Q pot law: 0.99 at position 0, 0 at 1.
float bend_Q_pot(float p);

// Analogue magnitudes at `freq` (Hz) of a bell (a at its centre), a high shelf (1 at DC, A
// above the corner) and a low shelf (A at DC, 1 above); A and a = 10^(dB/20).
float bell_magnitude(float fc, float gain_db, float Q, float freq);
float hf_shelf_magnitude(float fc, float gain_db, float Q, float freq);
float lf_shelf_magnitude(float fc, float gain_db, float Q, float freq);

// The parts of one band pair: the HF (LF) band with its 47 kOhm pot and its neighbour, the
// HMF (LMF) band, whose gain stage also sets the mid band's Q and range.
struct band_pair_parts {
    float band_r_ohm, band_c_farad; // fixed resistor in series with the pot, capacitor
    float shelf_ratio;              // shelf corner over bell centre: an octave below (HF), above (LF)
    float bell_q, bell_db_min, bell_db_max;
    float mid_r_ohm, mid_c_farad;
    float mid_rx_ohm; // the mid band's Q network
    bool high;        // which shelf the band is
};

// [0] brown, [1] black.
extern const band_pair_parts kHFParts[2];
extern const band_pair_parts kLFParts[2];

// Knob positions 0..10 of one band pair.
struct band_pair_knobs {
    float freq, gain, mid_freq, mid_gain, mid_q;
};

// Hz, dB, Q. The shelf values are used in shelf mode, the bell values in bell mode.
struct band_pair_targets {
    float shelf_freq, shelf_gain;
    float bell_freq, bell_gain, bell_q;
    float mid_freq, mid_gain, mid_q;
    float mid_db_max; // the mid band's range at its Q knob, +-dB
};

// The HF (LF) band and its mid neighbour, including how a boost or cut of the outer band
// eats into the mid band (and, in bell mode, the mid band into the bell).
band_pair_targets compute_band_pair_model(const band_pair_parts& parts, const band_pair_knobs& knobs,
                                          bool bell_mode);

} // namespace orvt::lx::console_eq
