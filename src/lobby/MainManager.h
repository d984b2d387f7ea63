// The lobby screen; its existence means the lobby is shown. It owns the bottom menu and its row of
// swipeable pages, the player header and the three currency widgets at the top. When the scene starts it
// runs the lobby's start flow; every frame it turns a quick horizontal swipe into a page change; other
// screens switch pages by page class, refresh the page on screen and redraw the header through it.
#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/CostItemView.h"
#include "data/tables/ItemType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/MainBottomButton.h"
#include "lobby/MainPage.h"

class MainPlayerListItem;

class MainManager : public engine::Singleton<MainManager> {
public:
    // The scene's root object carries the manager under this name.
    static constexpr const char* kRootName = "MainManager";
    // The page the start flow opens.
    static constexpr int kStartPage = 2;

    std::string bgmPath;
    // The lobby's canvas turns pointer positions into world positions.
    engine::ObjectRef<engine::Canvas> cam;
    bool isInit = false;
    std::vector<engine::ObjectRef<MainBottomButton>> bottomButtons;
    float tweenDuration = 0.25f;
    engine::Color bottomFrameColorDefault, bottomFrameColorExtend;
    float bottomHeightDefault = 0.0f, bottomHeightExtend = 0.0f;
    float bottomWidthDefault = 0.0f, bottomWidthExtend = 0.0f;
    float bottomGrayScaleDefault = 0.0f, bottomGrayScaleExtend = 0.0f;
    float bottomIconScaleDefault = 1.0f, bottomIconScaleExtend = 1.0f;
    bool isTweening = false;
    // The pages in bottom-menu order.
    std::vector<engine::ObjectRef<MainPage>> mainPages;
    // The page on screen; -1 until the first switch has ended.
    int currentIdx = -1;
    engine::Vector2 rightAnchorPosition{1080.0f, 0.0f};
    engine::Vector2 leftAnchorPosition{-1080.0f, 0.0f};
    engine::Tween pageTweener;
    bool isCurrentTween = true;
    // Real seconds within which a swipe must end.
    float swipeDuration = 0.5f;
    // Reference-canvas units a swipe must move (the canvas's scale turns them into screen units).
    float swipeDistance = 150.0f;
    bool isPress = false;
    engine::Vector2 swipeStartPosition, swipeLastPosition;
    float swipeStartTime = 0.0f;

    engine::ObjectRef<MainPlayerListItem> mainPlayerItem;
    engine::ObjectRef<engine::Text> playerNicknameText, playerLevelText, playerExpText;
    engine::ObjectRef<engine::Image> playerExpGauge;
    engine::ObjectRef<CostItemView> costItem1, costItem2, costItem3;

    engine::Canvas* GetCamera() const { return cam.get(); }
    // The start flow's first part; runs once.
    void Initialize();
    void ClickBottomMenu(int idx);
    void ShowMain(int idx);
    // The page on screen, or none.
    MainPage* CurrentPage() const;
    int pageCount() const { return static_cast<int>(mainPages.size()); }

    // The first page whose class is exactly T, or none.
    template <typename T>
    T* GetPage() const {
        for (const auto& entry : mainPages) {
            MainPage* page = entry.get();
            if (page && typeid(*page) == typeid(T))
                return static_cast<T*>(page);
        }
        return nullptr;
    }
    // Switches to the first page whose class is exactly T and answers it; none switches nothing.
    template <typename T>
    T* GoPage() {
        for (int i = 0; i < pageCount(); ++i) {
            MainPage* page = mainPages[static_cast<std::size_t>(i)].get();
            if (page && typeid(*page) == typeid(T)) {
                ClickBottomMenu(i);
                return static_cast<T*>(page);
            }
        }
        return nullptr;
    }
    // Refreshes the page on screen only when its class is exactly T.
    template <typename T>
    void Refresh() {
        MainPage* page = CurrentPage();
        if (page && typeid(*page) == typeid(T))
            page->Refresh();
    }
    // Refreshes the page on screen, whatever it is.
    void RefreshAll();
    // Redraws the header: portrait, level, nickname, experience.
    void UpdatePlayer();
    // The first top widget shows a live balance, or a fixed number.
    void SetMainCost(ItemType type);
    void SetMainCost(ItemType type, int value);
    // Opens the attendance popup unless one is open or opening (the start flow and the tutorial's clear
    // both ask for it).
    static void OpenAttendanceOnce();
    void ClickFriend();
    void ClickMainPlayer();

    // The resume check: a record the battle can use is offered ("Popup/AskContinueBattle"); yes enters
    // its battle without a ticket, no deletes the file. An absent, empty or unusable text asks nothing.
    void CheckLastBattle(const std::optional<std::string>& text);

    // One frame of swipe paging (Update runs it; tests call it too).
    void UpdateSwipe();
    // The frame's gates: service ready, no tutorial running, no popup, the page allows it.
    bool IsSwipeFrame() const;

protected:
    void Start() override;
    void Update() override;

private:
    // Reads the resume file for the offer to continue an interrupted battle.
    void StartResumeCheck();
    float ScreenSwipeDistance() const;
};
