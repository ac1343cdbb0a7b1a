// Annotations of which lock guards what, for clang's thread-safety analysis
// (-Wthread-safety): a member marked KELO_GUARDED_BY(lock_) is touched only
// with lock_ held, a function marked KELO_REQUIRES(lock_) is called only
// with it held. Other compilers see nothing.
#pragma once

#if defined(__clang__)
#define KELO_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define KELO_THREAD_ANNOTATION(x)
#endif

#define KELO_CAPABILITY(name) KELO_THREAD_ANNOTATION(capability(name))
#define KELO_SCOPED_CAPABILITY KELO_THREAD_ANNOTATION(scoped_lockable)
#define KELO_GUARDED_BY(lock) KELO_THREAD_ANNOTATION(guarded_by(lock))
#define KELO_PT_GUARDED_BY(lock) KELO_THREAD_ANNOTATION(pt_guarded_by(lock))
#define KELO_ACQUIRED_AFTER(...) KELO_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define KELO_ACQUIRED_BEFORE(...) KELO_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
#define KELO_REQUIRES(...) KELO_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define KELO_ACQUIRE(...) KELO_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define KELO_RELEASE(...) KELO_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define KELO_TRY_ACQUIRE(...) KELO_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define KELO_EXCLUDES(...) KELO_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define KELO_RETURN_CAPABILITY(x) KELO_THREAD_ANNOTATION(lock_returned(x))
#define KELO_NO_THREAD_SAFETY_ANALYSIS KELO_THREAD_ANNOTATION(no_thread_safety_analysis)
