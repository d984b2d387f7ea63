// Frame time of the current world: scaled and unscaled frame times, game time, real time, frame count.
#pragma once

namespace engine {

// Read through the static accessors (they reach the current world; 0 without one). timeScale is the one
// multiplier of game speed: 0 pauses scaled time, 2 doubles it; unscaled and real time ignore it.
class Time {
public:
    // Scaled seconds of this frame (unscaled frame time, capped at maximumDeltaTime, times timeScale).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the world began, at the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Real seconds since the world began.
    static double realtimeSinceStartup();
    // Frames begun so far (the first frame is 1).
    static int frameCount();
    // A smoothed deltaTime.
    static float smoothDeltaTime();
    // The longest frame time counted as game time (a long stall does not jump the game ahead).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Values of one world (what the static accessors read).
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    double GameTime() const { return time_; }
    double UnscaledGameTime() const { return unscaledTime_; }
    double Realtime() const { return realtime_; }
    int FrameCount() const { return frameCount_; }

    // Starts a frame of the given real length.
    void BeginFrame(float unscaledDt);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float smoothDeltaTime_ = 0.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    int frameCount_ = 0;
    friend class World;
};

}  // namespace engine
