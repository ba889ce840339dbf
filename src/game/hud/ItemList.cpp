// Item list, found counter, inventory flights, coin pick-up and misses.

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/hud/HudGeometry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

namespace {

// Takes a pointer to member, so the source is read only once the manager is known to exist;
// without a manager the sound is skipped.
void PlaySound(Ref<AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioSource(sound->*source);
}

// Uses `kind` as a position in the level's list, so callers passing a uniqueIndex rely on it
// matching the place of that kind. Out of range gives an empty sprite.
Sprite KindSprite(int kind) {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level || kind < 0 || kind >= static_cast<int>(level->itemsReferencesList.size()))
        return {};
    return level->itemsReferencesList[kind].sprite;
}

// The coin's picture: the sprite on the first child of its first child, as coins are built;
// any sprite below the coin otherwise.
Sprite CoinSprite(const DetectableObject& coin) {
    Transform* t = coin.transform();
    if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0)
        if (auto* r = t->GetChild(0)->GetChild(0)->sceneObject()->GetComponent<SpriteRenderer>())
            return r->sprite;
    if (auto* r = coin.sceneObject()->GetComponentInChildren<SpriteRenderer>(true))
        return r->sprite;
    return {};
}

// Without a main camera this is the zero point, the bottom left corner of the screen.
Vec3 ScreenPointOf(const Transform* world) {
    Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world->position()) : Vec3{};
}

}  // namespace

// Rebuilds the list from the level. Kinds are walked in the level's order, and the first object of
// a kind creates the entry while later ones only raise its total, so a kind without objects gets
// no entry. The work is done before the single co_await.
Routine PeekaroUIManager::SetItemsInTheScroller() {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level) {
        log::Error("PeekaroLevel.Instance == null");
        co_return;
    }
    if (scrollViewContentTrans) {
        const int children = scrollViewContentTrans->childCount();
        for (int i = 0; i < children && i < static_cast<int>(scrollViewItemsList.size()); ++i)
            if (scrollViewItemsList[i]) Destroy(scrollViewItemsList[i]->sceneObject());
    }
    // Must be empty before the rebuild: new entries take their index from its size.
    scrollViewItemsList.clear();

    totalItemsCollected = 0;
    totalItemsAvailableToCollect = 0;
    for (const Ref<DetectableObject>& d : level->currentDetectableObjectList)
        if (d && !d->sceneObject()->CompareTag("Coin")) ++totalItemsAvailableToCollect;

    Ref<PeekaroUIManager> self(this);
    for (const ItemsReferences& kind : level->itemsReferencesList) {
        for (const Ref<DetectableObject>& d : level->currentDetectableObjectList) {
            if (!d || d->uniqueIndex != kind.uniqueIndex) continue;
            ScrollViewItem* entry = nullptr;
            for (const Ref<ScrollViewItem>& e : scrollViewItemsList)
                if (e && e->uniqueIndex == d->uniqueIndex) {
                    entry = e.get();
                    break;
                }
            if (entry) {
                // Each object remembers the position of its entry, which ObjectDetected later
                // hands to the transfer.
                d->scrollViewIndex = entry->scrollViewIndex;
                ++entry->totalItemsInTheScene;
                entry->UpdateUIElements();
                continue;
            }
            SceneObject* made = scrollViewItemTemplate && scrollViewContentTrans
                                    ? scrollViewItemTemplate(scrollViewContentTrans.get())
                                    : nullptr;
            entry = made ? made->GetComponent<ScrollViewItem>() : nullptr;
            // Ends the rebuild here; entries made so far stay, and the counter text is not
            // refreshed.
            if (!entry) {
                log::Error("PeekaroUIManager: the item-list template made no ScrollViewItem");
                if (made) Destroy(made);
                co_return;
            }
            made->SetActive(true);
            ++entry->totalItemsInTheScene;
            if (entry->itemImage) entry->itemImage->sprite = kind.sprite;
            entry->uniqueIndex = kind.uniqueIndex;
            // The size before the append below, so the first entry gets 0 and the second 1.
            entry->scrollViewIndex = static_cast<int32_t>(scrollViewItemsList.size());
            d->scrollViewIndex = entry->scrollViewIndex;
            entry->UpdateUIElements();
            scrollViewItemsList.emplace_back(entry);
            if (entry->button) {
                const int32_t index = entry->scrollViewIndex;
                // Captures the index by value and a Ref to the manager, so a click after the
                // manager is gone does nothing.
                entry->button->onClick.AddListener([self, index] {
                    if (self) self->ScrollViewBtnClicked(index);
                });
            }
        }
    }
    UpdateTotlItemsCounterTxt();
    co_await NextFrame();
}

void PeekaroUIManager::UpdateTotlItemsCounterTxt() {
    // A found count above the total, such as 5 of 4, leaves the last text standing.
    if (totalItemsAvailableToCollect < totalItemsCollected) return;
    if (totalItemsCollectedTxt)
        totalItemsCollectedTxt->SetText(
            fmt::format("{}/{}", totalItemsCollected, totalItemsAvailableToCollect));
}

Routine PeekaroUIManager::ObjectDetected(Ref<DetectableObject> detectableObject) {
    if (detectableObject)
        TransferItemToTheInventory(detectableObject->scrollViewIndex, detectableObject);
    co_await NextFrame();
}

namespace {

// State of one flying picture, shared by the tween callbacks, which run after the method that
// started them has returned. `t` is the time spent in the second phase, and unitScale is the
// picture's scale before any tween changed it.
struct Flight {
    float t = 0;
    Ref<RectTransform> picture;
    Vec3 unitScale{1, 1, 1};
};

}  // namespace

// Runs in two phases of a second each: the picture rises 50 units while growing to double size,
// then shrinks to 1.4 times while it closes in on the list entry. The find is recorded at the
// start of the first phase, but the entry is counted only when the second ends.
void PeekaroUIManager::TransferItemToTheInventory(int32_t index,
                                                  Ref<DetectableObject> detectableObject) {
    DetectableObject* d = detectableObject.get();
    if (!d) return;
    // Read first, because Collected runs later and the picture must start where the object was
    // seen.
    const Vec3 p = ScreenPointOf(d->transform());
    // Only the entry of the object's own kind: a coin (which the automatic collection driver
    // sends this way) or a kind without an entry keeps a stale position that names another.
    const bool hasEntry = index >= 0 && index < static_cast<int>(scrollViewItemsList.size()) &&
                          scrollViewItemsList[index] &&
                          scrollViewItemsList[index]->uniqueIndex == d->uniqueIndex;
    Ref<ScrollViewItem> entry = hasEntry ? scrollViewItemsList[index] : Ref<ScrollViewItem>();
    const bool coin = d->IsCoin();
    const Sprite sprite = coin ? CoinSprite(*d) : KindSprite(d->uniqueIndex);
    Ref<PeekaroUIManager> self(this);

    SceneObject* made =
        spawnImageTrans && spawnedUIReference ? spawnImageTrans(spawnedUIReference.get()) : nullptr;
    auto* rect = made ? dynamic_cast<RectTransform*>(made->transform()) : nullptr;
    if (!rect) {
        // Without a flying picture the find is still recorded and arrives at once.
        if (made) Destroy(made);
        // Does the bookkeeping in the same order as the callbacks of a real flight: count,
        // collect, mark, complete, then the section total.
        if (!coin) ++totalItemsCollected;
        d->Collected();
        if (PeekaroLevel* level = PeekaroLevel::Instance.get()) level->MarkFoundInItemList(*d);
        TransferItemToInventoryCompleted();
        if (PeekaroLevel* level = PeekaroLevel::Instance.get())
            ++level->totalItemsCollectedInSection;
        return;
    }
    made->SetActive(true);
    if (auto* image = made->GetComponent<ui::Image>()) image->sprite = sprite;
    hud::PlaceAtScreenPoint(rect, {p.x, p.y});

    auto flight = std::make_shared<Flight>();
    flight->picture = rect;
    flight->unitScale = rect->localScale();

    // Scrolls the list while the picture is still rising. The flight reads the entry's place anew
    // on each update, so it follows an entry that is moving.
    if (entry && scrollRect)
        StartRoutine(BringChildIntoView(
            scrollRect, Ref<RectTransform>(dynamic_cast<RectTransform*>(entry->transform()))));

    tween::Scale(rect, flight->unitScale * 2.0f, 1.0f);

    if (contentOnClick && entry) {
        const int halfWidth = static_cast<int>(Input::screenSize().x) / 2;
        // Shifts the popup towards the middle of the screen. On a screen 1080 wide, x = 800 is
        // beyond 540, so it moves 300 left; x = 200 moves it 80 right. The shift is in anchored
        // units, applied after the popup is placed.
        const float offset = p.x > static_cast<float>(halfWidth) ? -300.0f : 80.0f;
        if (auto* popup = dynamic_cast<RectTransform*>(contentOnClick->transform())) {
            hud::PlaceAtScreenPoint(popup, {p.x, p.y});
            popup->SetAnchoredPosition(popup->anchoredPosition() + Vec2{offset, 0});
        }
        if (itemClickImage) itemClickImage->sprite = sprite;
        // The entry is not counted until the picture lands, so one is added here: with 2 of 5
        // collected it reads "3/5".
        if (itemRemainingText && entry)
            itemRemainingText->SetText(
                fmt::format("{}/{}", entry->itemsCollected + 1, entry->totalItemsInTheScene));
        contentOnClick->SetActive(true);
    }

    tween::AnchorPosY(rect, rect->anchoredPosition().y + 50.0f, 1.0f)
        .OnStart([self, detectableObject, coin] {
            // If the object has gone before the tween starts, the find is not counted.
            if (!self || !detectableObject) return;
            // Coins never count towards the level's found objects.
            if (!coin) ++self->totalItemsCollected;
            detectableObject->Collected();
        })
        .OnComplete([self, detectableObject, entry, flight] {
            RectTransform* f = flight->picture.get();
            if (!self || !f) return;
            tween::Scale(f, flight->unitScale * 1.4f, 1.0f)
                .OnUpdate([entry, flight] {
                    RectTransform* pic = flight->picture.get();
                    if (!pic) return;
                    // Without an entry, as for a coin, the picture just shrinks where it is.
                    if (entry && entry->itemImage) {
                        auto* aim = dynamic_cast<RectTransform*>(entry->itemImage->transform());
                        if (auto screen = aim ? ui::RectTransformUtility::GetPivotScreenPoint(aim)
                                              : std::nullopt) {
                            if (auto target =
                                    ui::RectTransformUtility::ScreenPointToAnchoredPosition(
                                        pic, *screen)) {
                                const Vec2 now = pic->anchoredPosition();
                                // A share of the distance still left, growing with time: at t =
                                // 0.5 it is 0.25, so a gap of 200 units closes by 50 in that
                                // update. The first update has t = 0 and does not move the
                                // picture.
                                const float k = math::Clamp01(flight->t * 0.5f);
                                pic->SetAnchoredPosition(now + (*target - now) * k);
                            }
                        }
                    }
                    flight->t += Time::deltaTime();
                })
                .OnComplete([self, detectableObject, entry, flight] {
                    if (!self) return;
                    // The entry is found again through the object: a rebuild while the picture
                    // was in the air may have moved its kind or counted it already.
                    if (PeekaroLevel* level = PeekaroLevel::Instance.get()) {
                        if (detectableObject) level->MarkFoundInItemList(*detectableObject);
                    } else if (entry && detectableObject &&
                               entry->uniqueIndex == detectableObject->uniqueIndex) {
                        // Only without a level is the entry counted directly, and only if it still
                        // stands for the object's kind.
                        entry->ObjectFound();
                    }
                    if (RectTransform* pic = flight->picture.get()) Destroy(pic->sceneObject());
                    self->TransferItemToInventoryCompleted();
                    if (self->contentOnClick) self->contentOnClick->SetActive(false);
                    if (PeekaroLevel* level = PeekaroLevel::Instance.get())
                        ++level->totalItemsCollectedInSection;
                });
        });
}

// Shared end of both transfer paths. It must come after the entry has been marked, since it starts
// the checks for a completed level and an unlocked area.
void PeekaroUIManager::TransferItemToInventoryCompleted() {
    PlaySound(&SoundManager::objectAddedInQueueSFX);
    UpdateTotlItemsCounterTxt();
    // The level runs these routines itself, so they are started only while it is active.
    if (PeekaroLevel* level = PeekaroLevel::Instance.get(); level && level->isActiveAndEnabled()) {
        level->StartRoutine(level->CheckLevelCompletedCondition());
        level->StartRoutine(level->CheckAreaUnlockCondition());
    }
}

// `i` is the entry's index and also taken as its child position, which holds while the container's
// children are in creation order. An index outside the children is ignored.
void PeekaroUIManager::ScrollViewBtnClicked(int32_t i) {
    if (!scrollViewContentTrans || i < 0 || i >= scrollViewContentTrans->childCount()) return;
    auto* child = dynamic_cast<RectTransform*>(scrollViewContentTrans->GetChild(i));
    if (child && scrollRect)
        StartRoutine(BringChildIntoView(scrollRect, Ref<RectTransform>(child)));
}

Routine PeekaroUIManager::BringChildIntoView(Ref<ui::ScrollRect> instance,
                                             Ref<RectTransform> child) {
    // Layout is brought up to date first, since freshly made entries may not have their final
    // positions yet and both are measured below.
    ui::LayoutRebuilder::RebuildAll();
    ui::ScrollRect* s = instance.get();
    RectTransform* content = s ? s->content.get() : nullptr;
    if (s && content && child) {
        const float viewportX = hud::LocalPositionX(s->ViewportTransform());
        const float childX = hud::LocalPositionX(child.get());
        // Moves the content against the child's offset: with viewportX 10 and childX 240 it goes
        // to -250 over half a second.
        tween::AnchorPosX(content, -(viewportX + childX), 0.5f).SetEase(Ease::OutCubic);
        // Pulls a scroll position outside the range back to its edge, so 1.2 becomes 1.
        s->SetHorizontalNormalizedPosition(math::Clamp01(s->horizontalNormalizedPosition()));
    }
    co_await NextFrame();
}

Routine PeekaroUIManager::ClickMissed(Vec2 clickPosition) {
    PlaySound(&SoundManager::wrongClickSFX);
    if (SaveSystem::IsVibrationOn()) Device::Vibrate();
    SceneObject* marker =
        wrongClickImage && spawnedUIReference ? wrongClickImage(spawnedUIReference.get()) : nullptr;
    if (marker) {
        marker->SetActive(true);
        if (auto* rect = dynamic_cast<RectTransform*>(marker->transform())) {
            hud::PlaceAtScreenPoint(rect, clickPosition);
            // The Ref lets the completion skip a marker that was already destroyed in the
            // meantime.
            Ref<SceneObject> m(marker);
            tween::Scale(rect, rect->localScale() * 1.5f, 1.0f)
                .SetEase(Ease::OutBack)
                .OnComplete([m] {
                    if (m) Destroy(m.get());
                });
        } else {
            // A marker without a RectTransform cannot be placed or animated here, so it is removed
            // at once.
            Destroy(marker);
        }
    }
    co_await NextFrame();
}

Routine PeekaroUIManager::CoinsDetected(Ref<DetectableObject> detectableObject) {
    TransferCoinsToTopBar(coins, detectableObject);
    co_await NextFrame();
}

// Flies a copy of the coin's picture to the counter. The coin itself is hidden, collected and
// credited when the tween starts, not when the picture lands, so an interrupted flight does not
// lose the credit.
void PeekaroUIManager::TransferCoinsToTopBar(Ref<SceneObject> coinsObject,
                                             Ref<DetectableObject> detectableObject) {
    DetectableObject* c = detectableObject.get();
    if (!c) return;
    SceneObject* target = coinsObject.get();
    Transform* parent = target ? target->transform()->parent() : nullptr;
    if (!target || !parent) {
        // No counter to fly to: the coin is still picked up and credited.
        c->sceneObject()->SetActive(false);
        c->Collected();
        SaveSystem::SetCollectedCoinsValue(coinsAdditionValue);
        return;
    }
    // Created next to the counter, under the same parent. Building it with a RectTransform is what
    // makes the static_cast below valid.
    SceneObject* temp =
        parent->sceneObject()->scene()->CreateObject<RectTransform>("Temp Coins", parent);
    auto* rect = static_cast<RectTransform*>(temp->transform());
    rect->sizeDelta = {110, 110};
    auto* image = temp->AddComponent<ui::Image>();
    image->sprite = CoinSprite(*c);
    image->preserveAspect = true;
    // Keeps the flying picture from catching touches meant for the elements beneath it.
    image->raycastTarget = false;
    const Vec3 p = ScreenPointOf(c->transform());
    hud::PlaceAtScreenPoint(rect, {p.x, p.y});
    // Falls back to the starting point: if the counter's position cannot be worked out, the
    // picture stays still for the duration and the coin is credited all the same.
    Vec2 to = rect->anchoredPosition();
    if (auto* targetRect = dynamic_cast<RectTransform*>(target->transform()))
        if (auto screen = ui::RectTransformUtility::GetPivotScreenPoint(targetRect))
            if (auto a = ui::RectTransformUtility::ScreenPointToAnchoredPosition(rect, *screen))
                to = *a;
    Ref<PeekaroUIManager> self(this);
    Ref<SceneObject> tempRef(temp);
    // Copied so that the credit does not need the manager to be alive when the tween starts.
    const int32_t value = coinsAdditionValue;
    tween::AnchorPos(rect, to, static_cast<float>(coinsMoveDuration))
        .OnStart([detectableObject, value] {  // TransferCoinstoTopBarStartfunction
            if (!detectableObject) return;
            detectableObject->sceneObject()->SetActive(false);
            detectableObject->Collected();
            SaveSystem::SetCollectedCoinsValue(value);
        })
        .OnComplete([self, tempRef] {  // TransferCoinstoTopBarOnCompleteFunction
            if (tempRef) Destroy(tempRef.get());
            // The offer to double the coins appears only after a flight; the path without a
            // counter does not show it.
            if (self && self->twoXCoinsPanal) self->twoXCoinsPanal->SetActive(true);
        });
}

// A watched video credits the pick-up amount once more and closes the panel. With no video
// available, a message grows in for 1 s and is hidden 3 s later.
void PeekaroUIManager::RewardedVideoToDoubleCoins() {
    if (Orvo_AdsManager::IsRewardedVideoAvailable()) {
        Ref<PeekaroUIManager> self(this);
        Orvo_AdsManager::ShowRewardedVideo([self] {  // TwoXVideoWatchedFunction
            if (!self) return;
            SaveSystem::SetCollectedCoinsValue(self->coinsAdditionValue);
            if (self->twoXCoinsPanal) self->twoXCoinsPanal->SetActive(false);
        });
        return;
    }
    SceneObject* message = noVideoAvailableText.get();
    if (!message) return;
    message->SetActive(true);
    Ref<PeekaroUIManager> self(this);
    tween::Scale(message->transform(), 1.0f, 1.0f).OnComplete([self] {
        // NoVideoAvailableInvoke
        if (self && self->isActiveAndEnabled())
            self->Invoke(
                "NoVideoAvailableSetFalse", [self] { self->NoVideoAvailableSetFalse(); }, 3.0f);
    });
}

void PeekaroUIManager::NoVideoAvailableSetFalse() {
    if (!noVideoAvailableText) return;
    noVideoAvailableText->SetActive(false);
    // Back to zero so that the next tween to 1 is seen to grow; left at 1 it would have nothing to
    // animate.
    noVideoAvailableText->transform()->SetLocalScale({0, 0, 0});
}

// Declines the offer: the panel closes and no coins are credited.
void PeekaroUIManager::CloseTwoXCoinsPanal() {
    PlaySound(&SoundManager::closeBtnSFX);
    if (twoXCoinsPanal) twoXCoinsPanal->SetActive(false);
}

}  // namespace peekaro
