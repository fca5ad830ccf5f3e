/*
 * Runs coroutines as shared records that each hold a routine and what it waits for. start() runs a
 * routine at once up to its first wait; later stepFrame() resumes those waiting on a frame or a
 * time, stepEndOfFrame() those waiting for the frame's end, and finish() those waiting on another
 * coroutine. Finished records stay listed until compact() runs after a step's loop, so that
 * indexes hold while resumed code starts or stops coroutines.
 */
#include "engine/Coroutines.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

CoroutineHandle CoroutineScheduler::start(Component& host, Routine routine) {
  auto record = std::make_shared<CoroutineRecord>();
  record->_routine = std::move(routine);
  record->_host = &host;
  record->_hostLife = host.lifetime();
  // Listed before its first step, so that a stopAll() from within that step finds it.
  _records.push_back(record);
  advance(record);
  return record;
}

void CoroutineScheduler::advance(const CoroutineHandle& record) {
  const FrameTime& time = _world.time();
  while (true) {
    if (record->_done) return;
    if (!record->host()) {
      finish(record);
      return;
    }
    record->_stepping = true;
    const bool more = record->_routine.moveNext();
    record->_stepping = false;
    // finish() leaves the routine alone during a step, so it is freed here.
    if (record->_done) {  // stopped from inside its own step
      record->_routine = Routine();
      return;
    }
    if (!more) {
      finish(record);
      return;
    }
    const YieldInstruction& yielded = record->_routine.current();
    if (std::holds_alternative<NextFrame>(yielded)) {
      record->_wait = CoroutineRecord::Wait::Frame;
      record->_resumeFrame = time.frameCount + 1;
      return;
    }
    if (auto* seconds = std::get_if<WaitForSeconds>(&yielded)) {
      record->_wait = CoroutineRecord::Wait::Seconds;
      record->_resumeTime = time.time + seconds->seconds;
      record->_resumeFrame = time.frameCount + 1;  // never within the frame that yielded
      return;
    }
    if (std::holds_alternative<WaitForEndOfFrame>(yielded)) {
      record->_wait = CoroutineRecord::Wait::EndOfFrame;
      // A wait begun during the end-of-frame pass lasts until the next frame's pass; one begun
      // earlier in frame 7 ends in frame 7's own.
      record->_resumeFrame = _inEndOfFrame ? time.frameCount + 1 : time.frameCount;
      return;
    }
    CoroutineHandle other;
    // The nested routine gets the same host and takes its first step inside start(), so it may
    // already be done at the check below.
    if (auto* nested = std::get_if<NestedRoutine>(&yielded)) {
      Routine inner = *nested ? std::move(**nested) : Routine();
      other = start(*record->host(), std::move(inner));
    } else {
      other = std::get<CoroutineHandle>(yielded);
    }
    if (!other || other->_done) continue;  // nothing to wait for: go on at once
    record->_wait = CoroutineRecord::Wait::Coroutine;
    record->_waitingOn = other;
    // _waitingOn owns the other record while this link back is weak, so the two form no ownership
    // cycle.
    other->_waiters.push_back(record);
    return;
  }
}

void CoroutineScheduler::finish(const CoroutineHandle& record) {
  if (record->_done) return;
  // Set before the waiters resume, so that a repeated finish() returns at once.
  record->_done = true;
  record->_waitingOn.reset();
  // Frees the coroutine frame and what it captured, unless it is the one running.
  if (!record->_stepping) record->_routine = Routine();
  auto waiters = std::move(record->_waiters);
  // A waiter that was itself stopped has had its _waitingOn cleared, so it fails the match and is
  // not resumed.
  for (auto& weak : waiters)
    if (auto waiter = weak.lock(); waiter && waiter->_waitingOn == record) {
      waiter->_waitingOn.reset();
      advance(waiter);
    }
}

CoroutineHandle CoroutineScheduler::ended() {
  auto record = std::make_shared<CoroutineRecord>();
  record->_done = true;
  return record;
}

void CoroutineScheduler::stop(const CoroutineHandle& handle) {
  if (handle) finish(handle);
}

void CoroutineScheduler::stopAll(const Component& host) {
  // The size is read again each time, since finish() may resume waiters that start more coroutines
  // on this host.
  for (std::size_t i = 0; i < _records.size(); ++i) {
    CoroutineHandle record = _records[i];
    if (!record->_done && record->_host == &host) finish(record);
  }
}

void CoroutineScheduler::stepFrame() {
  const FrameTime& time = _world.time();
  // Coroutines started during the pass lie beyond this count; start() has already given them their
  // first step.
  const std::size_t count = _records.size();
  for (std::size_t i = 0; i < count; ++i) {
    CoroutineHandle record = _records[i];
    if (record->_done) continue;
    if (!record->host()) {
      finish(record);
      continue;
    }
    if (time.frameCount < record->_resumeFrame) continue;
    // A wait of 2 seconds begun at time 10 in frame 5 ends in the first frame from 6 on whose time
    // is at least 12.
    if (record->_wait == CoroutineRecord::Wait::Frame ||
        (record->_wait == CoroutineRecord::Wait::Seconds && time.time >= record->_resumeTime))
      advance(record);
  }
  compact();
}

void CoroutineScheduler::stepEndOfFrame() {
  _inEndOfFrame = true;
  const long frame = _world.time().frameCount;
  const std::size_t count = _records.size();
  for (std::size_t i = 0; i < count; ++i) {
    CoroutineHandle record = _records[i];
    if (!record->_done && record->_wait == CoroutineRecord::Wait::EndOfFrame &&
        record->_resumeFrame <= frame)
      advance(record);
  }
  _inEndOfFrame = false;
  compact();
}

// 0 means that a coroutine waits on a frame, infinity that none waits on a frame or a time. At
// time 10, waits that end at 12 and 15 give 2.
double CoroutineScheduler::secondsUntilDue() const {
  const FrameTime& time = _world.time();
  double due = std::numeric_limits<double>::infinity();
  for (const CoroutineHandle& record : _records) {
    if (record->_done) continue;
    switch (record->_wait) {
      case CoroutineRecord::Wait::Frame:
      case CoroutineRecord::Wait::EndOfFrame:
        return 0;
      case CoroutineRecord::Wait::Seconds:
        due = std::min(due, std::max(0.0, record->_resumeTime - time.time));
        break;
      case CoroutineRecord::Wait::Coroutine:
        break;  // due when the other one ends, which is due itself
    }
  }
  return due;
}

std::size_t CoroutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(_records.begin(), _records.end(), [](auto& r) { return !r->_done; }));
}

void CoroutineScheduler::compact() {
  _records.erase(std::remove_if(_records.begin(), _records.end(), [](auto& r) { return r->_done; }),
                 _records.end());
}

}  // namespace engine
