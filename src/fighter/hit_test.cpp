// What one fighter receives in a frame from the boxes of the other side. The test is
// one-sided: it changes the tested fighter, disarms or removes the box that hit so
// that a box hits once, and may set g_knockout and add a guard spark.
#include <cstddef>
#include <vector>

#include "audio/sound_player.h"
#include "fighter/fighter.h"
#include "fighter/hit_effects.h"
#include "fighter/round_flags.h"

namespace {

// Strict on every side: boxes that only share an edge do not touch.
bool Touch(const AttackBox& o, const AttackBox& b) {
  return o.y + o.height > b.y && b.y + b.height > o.y && o.x + o.width > b.x &&
         b.x + b.width > o.x;
}

bool Received(int code) { return code != HIT_NONE && code != HIT_BODY; }

// Takes b out of `list` and returns where the walk over the list goes on: at the entry
// that followed b, wherever the removal of b's other entries has moved it.
std::size_t RemoveAndFollow(AttackBoxList* list, AttackBox* b, std::size_t index) {
  std::vector<AttackBox*> before(list->boxes.begin(), list->boxes.begin() + index);
  list->Remove(*b);
  std::size_t kept = 0;
  for (AttackBox* box : before) {
    if (!box->dead) ++kept;
  }
  return kept;
}

}  // namespace

void Fighter::CheckHits(AttackBoxList* opponentBoxes, AttackBoxList* stageItems) {
  hitCode = HIT_NONE;
  CheckHitsAgainst(opponentBoxes);
  CheckHitsAgainst(stageItems);
}

void Fighter::CheckHitsAgainst(AttackBoxList* other) {
  if (Received(hitCode)) return;
  for (std::size_t i = 0; i < boxes.boxes.size(); ++i) {
    std::size_t j = 0;
    while (j < other->boxes.size()) {
      AttackBox* b = other->boxes[j];
      const bool removed = TestPair(boxes.boxes[i], b, other);
      if (Received(hitCode)) return;
      j = removed ? RemoveAndFollow(other, b, j) : j + 1;
    }
  }
}

// Returns true when b is to be taken out of `other` by a guard stop; the caller does
// the removal so that it can keep its place in the list.
bool Fighter::TestPair(AttackBox* o, AttackBox* b, AttackBoxList* other) {
  if (!Touch(*o, *b)) return false;
  if (b->kind == BOX_ROCKET_POWERED) b->armed = true;

  bool removeB = false;
  if (o->hitCode != HIT_GUARD && b->hitCode != HIT_GUARD && b->armed) {
    hitX = static_cast<int>(b->x + b->width / 2);
    hitY = static_cast<int>(b->y + b->height / 2);
    hitCode = b->hitCode;
    if (o == &boxUpperBody) hitLowerBody = false;
    if (o == &boxLowerBody) hitLowerBody = true;
    if (hitCode != HIT_BODY) {
      if (hitCode == HIT_MEAT && stock < 2) {
        g_sound.Play(SOUND_MEAT);
        ++stock;
      }
      if (hitCode == HIT_DIZZY) g_sound.PlayLoop(SOUND_DIZZY);
      if (hitCode == HIT_LIGHT) g_sound.Play(SOUND_HIT_LIGHT);
      if (hitCode == HIT_HEAVY) g_sound.Play(SOUND_HIT_HEAVY);
      if (b->kind == BOX_POT) g_sound.Play(SOUND_FLOWER);
      // Near its own edge and below half strength a heavy blow finishes a fighter;
      // the hit points are those before this hit.
      if (hp / 10 + advanceCells < 9 && b->hitCode == HIT_HEAVY && b->damage > 0) {
        g_knockout = true;
        hitCode = HIT_KNOCKOUT;
        g_sound.Play(SOUND_KO);
      }
      if (b->damage > 0) {
        boxes.projectileActive = false;
        damage = b->damage + other->attackBonus - defence;
      } else {
        damage = 0;
      }
      if (b->kind == BOX_CAR) {
        b->armed = false;
      } else {
        other->Remove(*b);
      }
    }
  } else if (o->hitCode == HIT_GUARD && b->hitCode != HIT_BODY && b->armed) {
    g_effects.AddSpark(static_cast<int>(b->x + b->width / 2),
                       static_cast<int>(b->y + b->height / 2),
                       static_cast<unsigned char>(static_cast<int>(sparkColour.r)),
                       static_cast<unsigned char>(static_cast<int>(sparkColour.g)),
                       static_cast<unsigned char>(static_cast<int>(sparkColour.b)));
    counterWindow = true;
    counterFrames = 0;
    b->armed = false;
    removeB = b->kind == BOX_ATTACHED;
  } else if (b->armed) {
    hitCode = HIT_BODY;
  }

  if (hitCode == HIT_BODY && o->hitCode == HIT_BODY) {
    damage = 0;
    x = isPlayer1 ? b->x - o->width - o->offsetX : b->x + b->width - o->offsetX;
  }
  return removeB;
}
