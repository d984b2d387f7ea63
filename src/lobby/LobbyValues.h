// The lobby scene's values kept as configuration (content/config/lobby.json): page and button tweens,
// the swipe's limits, the bottom buttons' looks, the carousel's no-swipe area and the recommended
// strips' group frames. A missing or broken file logs and keeps the defaults.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

struct LobbyValues {
    float tweenDuration = 0.25f;
    engine::Vector2 rightAnchorPosition{1080.0f, 0.0f};
    engine::Vector2 leftAnchorPosition{-1080.0f, 0.0f};
    bool isCurrentTween = true;
    // Real seconds within which a swipe must end.
    float swipeDuration = 0.5f;
    // Reference-canvas units a swipe must move; scaled by the canvas to screen units.
    float swipeDistance = 150.0f;
    std::string bgmPath = "Lobby";
    engine::Color bottomFrameColorDefault{0.16f, 0.2f, 0.3f, 1.0f};
    engine::Color bottomFrameColorExtend{0.95f, 0.7f, 0.25f, 1.0f};
    float bottomWidthDefault = 190.0f, bottomWidthExtend = 320.0f;
    float bottomHeightDefault = 170.0f, bottomHeightExtend = 200.0f;
    float bottomGrayScaleDefault = 0.6f, bottomGrayScaleExtend = 0.0f;
    float bottomIconScaleDefault = 0.85f, bottomIconScaleExtend = 1.15f;
    // Left, bottom, width and height on the reference canvas, measured from its bottom-left corner.
    engine::Rect carouselNoSwipeRect{0.0f, 360.0f, 1080.0f, 620.0f};
    float recommendDelay = 0.25f;
    engine::Vector2 groupFrameSize{220.0f, 220.0f};
    float groupFrameExtendPerItem = 200.0f;
    float groupFrameExtendMax = 900.0f;
    float groupFrameExtendDurationPerItem = 0.1f;
    float groupFrameExtendDurationPerItemMax = 0.4f;
    // The hero page: the smelt panel's animated arrow, the skill slots' selection tween, and the looks of
    // the hero and spirit rows of each list.
    std::vector<std::string> artifactProduceArrowTexts{">", ">>", ">>>"};
    float artifactproduceArrowSpeed = 0.3f;
    float showSelectDuration = 0.2f;
    struct RowFlags {
        bool isLargeFrame = false;
        bool isBodyImage = false;
        bool isOnlyLevelNum = false;
    };
    RowFlags heroPresetRow{false, false, false}, heroHasRow{true, true, false}, heroNoHasRow{true, true, false};
    RowFlags spiritListRow{false, true, false}, spiritPresetRow{false, true, true};

    // The values of the file; defaults where it is missing, broken or lacks a value.
    static LobbyValues Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
};
