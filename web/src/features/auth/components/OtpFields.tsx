import type { useOtpInput } from '../hooks/useOtpInput';

type OtpInput = ReturnType<typeof useOtpInput>;

/** The six code fields; the first one takes the system's one-time-code autofill. */
export function OtpFields({ input, disabled }: { input: OtpInput; disabled?: boolean }) {
  return (
    <div className="flex justify-center gap-3" role="group" aria-label="Verification code">
      {input.otp.map((digit, index) => (
        <input
          key={index}
          ref={(element) => input.setInputRef(index, element)}
          value={digit}
          aria-label={`Digit ${index + 1}`}
          autoComplete={index === 0 ? 'one-time-code' : 'off'}
          autoFocus={index === 0}
          inputMode="numeric"
          pattern="[0-9]*"
          disabled={disabled}
          onFocus={(event) => event.target.select()}
          onChange={(event) => input.handleChange(index, event.target.value)}
          onKeyDown={(event) => input.handleKeyDown(index, event)}
          onPaste={input.handlePaste}
          className="h-16 w-14 rounded-2xl border border-neutral-300 bg-white text-center text-2xl font-semibold text-neutral-900 outline-none focus:border-[#2f6bff] focus:ring-2 focus:ring-[#2f6bff]/30"
        />
      ))}
    </div>
  );
}
