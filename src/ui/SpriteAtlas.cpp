/*
 * Draws each sprite at most once, on whichever thread first asks for it, and keeps it under its
 * name. A lookup goes through the entry's once-flag, and preparing sprites only makes worker
 * threads do the same lookup early, so both share one path. The map keeps its keys between
 * construction and a move, so threads search it without a lock; the mutex guards just the thread
 * list. Workers hold a plain pointer to the atlas, so destruction and moves join them first.
 */
#include "ui/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace ui {

struct SpriteAtlas::Entry {
  Entry(glm::vec2 size, SpriteBorder border, std::function<void(Canvas&)> draw, glm::vec3 matte,
        float cut)
      : size(size), border(border), draw(std::move(draw)), matte(matte), cut(cut) {}

  glm::vec2 size;
  SpriteBorder border;
  std::function<void(Canvas&)> draw;
  glm::vec3 matte;
  float cut;
  // A draw that throws leaves the flag unset: the caller gets the exception, and the next get()
  // tries again.
  mutable std::once_flag drawn;
  mutable Sprite sprite;
  // Tells whether the sprite is drawn without waiting for it, which the once-flag cannot. It is
  // set last, so a thread that reads true with acquire also sees the whole sprite.
  mutable std::atomic<bool> ready{false};

  const Sprite& get(float scale) const {
    std::call_once(drawn, [&] {
      // A cut sprite keeps the pixels the whole one has where it is drawn 1:1
      // (placed on whole pixels, its width truncated).
      Canvas canvas(size, scale,
                    cut > 0 ? static_cast<int>(cut * scale) : std::numeric_limits<int>::max());
      draw(canvas);
      // With size 100 x 40, cut 30 and scale 1.5 the canvas is still given 100 x 40, with a limit
      // of 45 pixels, and the sprite records 30 x 40.
      sprite = Sprite{canvas.image(matte), cut > 0 ? glm::vec2(cut, size.y) : size, border};
      ready.store(true, std::memory_order_release);
    });
    return sprite;
  }
};

struct SpriteAtlas::Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;

  ~Workers() { join(); }
  void join() {
    const std::lock_guard lock(mutex);
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
};

SpriteAtlas::SpriteAtlas(float scale, std::vector<SpriteRecipe> recipes)
    : scale_(scale), workers_(std::make_unique<Workers>()) {
  // Written as a negation so that NaN is refused too.
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw std::invalid_argument("SpriteAtlas: the scale must be positive");
  }
  // Entries sit behind pointers because a once-flag and an atomic cannot be moved, and so that
  // found sprites keep their address when the atlas moves.
  for (SpriteRecipe& recipe : recipes)
    entries_.try_emplace(
        std::move(recipe.name),
        std::make_unique<Entry>(recipe.size, recipe.border, std::move(recipe.draw), recipe.matte,
                                recipe.cut));
}

SpriteAtlas::~SpriteAtlas() {
  // Null after the atlas has been moved from.
  if (workers_) workers_->join();
}
// The workers find through `this`: they are done before the entries move.
SpriteAtlas::SpriteAtlas(SpriteAtlas&& other) noexcept : scale_(other.scale_) {
  if (other.workers_) other.workers_->join();
  entries_ = std::move(other.entries_);
  workers_ = std::move(other.workers_);
}

SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&& other) noexcept {
  if (this == &other) return *this;
  if (workers_) workers_->join();
  if (other.workers_) other.workers_->join();
  scale_ = other.scale_;
  entries_ = std::move(other.entries_);
  workers_ = std::move(other.workers_);
  return *this;
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second->get(scale_);
}

void SpriteAtlas::releasePixels(std::string_view name) {
  const auto it = entries_.find(name);
  if (it == entries_.end() || !it->second->ready.load(std::memory_order_acquire)) return;
  // Swapping frees the memory, where clear() would keep the capacity. The once-flag is spent, so
  // later finds return the sprite without texels.
  std::vector<std::uint8_t>().swap(it->second->sprite.image.rgba);
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

void SpriteAtlas::prepare(std::vector<std::string> names) const {
  std::erase_if(names, [this](const std::string& name) {
    const auto it = entries_.find(name);
    return it == entries_.end() || it->second->ready.load(std::memory_order_acquire);
  });
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() < 2 || !workers_) return;  // one is as quickly drawn where it is needed
  struct Job {
    std::vector<std::string> names;
    std::atomic<std::size_t> next{0};
  };
  // Shared with the workers, since they outlive this call.
  auto job = std::make_shared<Job>();
  job->names = std::move(names);
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // Five names on eight cores give min(2, 7, 4) = 2 workers; twenty on four cores give min(10, 3,
  // 4) = 3.
  const std::size_t count =
      std::min({job->names.size() / 2, cores > 1 ? cores - 1 : 1, std::size_t{4}});
  const std::lock_guard lock(workers_->mutex);
  // Those of an earlier call are done with their sprites by now, or nearly.
  for (std::thread& t : workers_->threads) t.join();
  workers_->threads.clear();
  for (std::size_t i = 0; i < count; ++i) {
    try {
      workers_->threads.emplace_back([this, job] {
        // Each fetch_add hands out a different index, so no two workers take the same name.
        for (std::size_t at; (at = job->next.fetch_add(1)) < job->names.size();) {
          try {
            find(job->names[at]);
          } catch (const std::exception&) {
            // Left undrawn: the thread that needs it draws it and sees the error.
          }
        }
      });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the sprites are drawn when found
    }
  }
}

std::size_t SpriteAtlas::drawnCount() const {
  std::size_t count = 0;
  for (const auto& [name, entry] : entries_)
    count += entry->ready.load(std::memory_order_acquire) ? 1 : 0;
  return count;
}

}  // namespace ui
